// The surfaces made from the registered icons, one a name and size.
// Surfaces handed out stay valid for the life of the process: registering a
// name again retires its old surfaces instead of destroying them.

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/display/icons.h"

namespace platform {
namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The surfaces of one name, and the registered bytes they were made from.
struct IconSurfaces {
  IconBytes madeFrom;
  std::map<int, SurfacePtr> bySize;
};

struct IconCache {
  std::mutex mutex;
  std::map<std::string, IconSurfaces, std::less<>> surfaces;  // by name
  std::vector<SurfacePtr> retired;
};

IconCache& Cache() {
  static IconCache cache;
  return cache;
}

// A surface holding the image as it is.
SurfacePtr SurfaceOf(const IconImage& image) {
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(surface.get());
  unsigned char* rows = cairo_image_surface_get_data(surface.get());
  const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface.get()));
  const auto width = static_cast<std::size_t>(image.width);
  for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
    std::copy_n(image.argb.data() + y * width, width,
                reinterpret_cast<std::uint32_t*>(rows + y * stride));
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

// The image drawn at size by size pixels, smoothly scaled.
SurfacePtr ScaledSurface(const IconImage& image, int size) {
  SurfacePtr source = SurfaceOf(image);
  if (!source) return nullptr;
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
  cairo_t* cr = cairo_create(surface.get());
  cairo_scale(cr, static_cast<double>(size) / image.width,
              static_cast<double>(size) / image.height);
  cairo_set_source_surface(cr, source.get(), 0, 0);
  // Padding keeps the edge pixels from fading into the transparent outside.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return surface;
}

SurfacePtr MakeSurface(const std::vector<std::uint8_t>& file, int size) {
  auto image = DecodeIcon(file, size);
  if (!image) return nullptr;
  if (image->width == size && image->height == size) return SurfaceOf(*image);
  return ScaledSurface(*image, size);
}

// The surfaces of the name, emptied (their surfaces retired) when the name
// was registered again since they were made.
IconSurfaces& SurfacesOf(IconCache& cache, std::string_view name, const IconBytes& bytes) {
  auto found = cache.surfaces.find(name);
  if (found == cache.surfaces.end()) {
    found = cache.surfaces.emplace(std::string(name), IconSurfaces{}).first;
  }
  IconSurfaces& entry = found->second;
  if (entry.madeFrom != bytes) {
    for (auto& [size, surface] : entry.bySize) cache.retired.push_back(std::move(surface));
    entry.bySize.clear();
    entry.madeFrom = bytes;
  }
  return entry;
}

}  // namespace

cairo_surface_t* IconSurface(std::string_view name, int size) {
  if (size <= 0) return nullptr;
  const IconBytes bytes = IconResource(name);
  if (!bytes) return nullptr;
  IconCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  IconSurfaces& entry = SurfacesOf(cache, name, bytes);
  if (auto cached = entry.bySize.find(size); cached != entry.bySize.end()) {
    return cached->second.get();
  }
  SurfacePtr surface = MakeSurface(*bytes, size);
  if (!surface) return nullptr;
  cairo_surface_t* result = surface.get();
  entry.bySize.emplace(size, std::move(surface));
  return result;
}

}  // namespace platform
