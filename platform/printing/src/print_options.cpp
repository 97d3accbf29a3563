/*
 * Chooses the IPP sides keyword; two-sided landscape jobs bind on the short edge only where the
 * printer supports it.
 */
#include "printing/print_options.h"

namespace printing {

std::string sides_keyword(const JobOptions& options, bool short_edge_supported) {
  if (!options.two_sided) return "one-sided";
  if (options.orientation == Orientation::landscape && short_edge_supported)
    return "two-sided-short-edge";
  return "two-sided-long-edge";
}

}  // namespace printing
