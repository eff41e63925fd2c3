/*
 * Hands the layout XML embedded in the executable to the platform under kLayoutResourceName, the
 * name by which the window is later built from it.
 */
#include <cstddef>
#include <string>

#include "demo/resources.h"
#include "platform/runtime/layout_resource.h"

// tarnivelle.layout.xml, embedded at build time.
extern const char demo_tarnivelle_layout_xml[];
extern const std::size_t demo_tarnivelle_layout_xml_size;

namespace demo {

void RegisterResources() {
  platform::RegisterLayoutResource(
      kLayoutResourceName,
      std::string(demo_tarnivelle_layout_xml, demo_tarnivelle_layout_xml_size));
}

}  // namespace demo
