#pragma once

// Where the automation bridge lives on the session bus. The bus name is the
// application id; clients and the window share these constants.
namespace toolkit_qt::automation_names {

inline constexpr const char* kObjectPath = "/org/vantry/Automation";
inline constexpr const char* kInterface = "org.vantry.Automation1";
inline constexpr const char* kDefaultApplicationId = "org.vantry.Vantry";

inline constexpr const char* kErrorNotHandled = "org.vantry.Automation1.Error.NotHandled";
inline constexpr const char* kErrorFailed = "org.vantry.Automation1.Error.Failed";
inline constexpr const char* kErrorNotFound = "org.vantry.Automation1.Error.NotFound";
inline constexpr const char* kErrorInvalidArgument = "org.vantry.Automation1.Error.InvalidArgument";
inline constexpr const char* kErrorAccessDenied = "org.vantry.Automation1.Error.AccessDenied";

}  // namespace toolkit_qt::automation_names
