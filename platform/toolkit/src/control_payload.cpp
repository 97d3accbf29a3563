/*
 * Shared helpers for controls addressed by JSON payloads of the form {"control": id, key: value}.
 * They build such inputs and resources, and check an incoming payload against one control. Ids are
 * always written and compared in automation form, so what is published is exactly what a payload
 * must echo back.
 */
#include "control_payload.h"

#include "toolkit/automation_id.h"

namespace toolkit::detail {

namespace {

std::expected<nlohmann::json, OperationOutcome> failed(std::string text) {
  return std::unexpected(OperationOutcome::failed(std::move(text)));
}

}  // namespace

std::expected<nlohmann::json, OperationOutcome> addressed_value(std::string_view payload,
                                                                std::string_view id,
                                                                const char* key) {
  nlohmann::json parsed;
  try {
    // With exceptions turned off, bad JSON comes back as a discarded value instead of throwing.
    // That case is handled just below, next to the non-object check.
    parsed = nlohmann::json::parse(payload, nullptr, false);
  } catch (const nlohmann::json::exception&) {
    return failed("invalid control payload");
  }
  if (parsed.is_discarded() || !parsed.is_object()) {
    return failed("control payload must be a JSON object");
  }
  const auto control = parsed.find("control");
  if (control == parsed.end() || !control->is_string())
    return failed("control payload needs a \"control\" id");
  // A well-formed payload naming another control is not an error here. Returning not_handled lets
  // the other control claim it.
  if (control->get_ref<const std::string&>() != encode_automation_id(id))
    return std::unexpected(OperationOutcome::not_handled());
  const auto value = parsed.find(key);
  // The message names the key, e.g. control payload has no "value".
  if (value == parsed.end()) return failed(std::string("control payload has no \"") + key + "\"");
  return *value;
}

std::string control_input(std::string_view id, const char* key, const nlohmann::json& value) {
  nlohmann::ordered_json input;
  input["control"] = encode_automation_id(id);
  input[key] = value;
  // The replace handler turns invalid UTF-8 in strings into U+FFFD instead of letting dump throw.
  return input.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Resource control_resource(std::string_view id, const char* kind, const std::string& title,
                          Action action) {
  // The resource name is kControlResourcePrefix plus the encoded id, the same string a payload's
  // "control" field must carry.
  return Resource{std::string(kControlResourcePrefix) + encode_automation_id(id),
                  kind,
                  title,
                  {std::move(action)},
                  {}};
}

}  // namespace toolkit::detail
