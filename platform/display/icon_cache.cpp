// The registered icons and the surfaces made from them, one a name and size.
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

struct IconCache {
  std::mutex mutex;
  std::map<std::string, std::vector<std::uint8_t>, std::less<>> files;
  std::map<std::string, std::map<int, SurfacePtr>, std::less<>> surfaces;  // by name, then size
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

}  // namespace

void RegisterIcon(std::string name, std::vector<std::uint8_t> icoBytes) {
  IconCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  if (auto sizes = cache.surfaces.find(name); sizes != cache.surfaces.end()) {
    for (auto& [size, surface] : sizes->second) cache.retired.push_back(std::move(surface));
    cache.surfaces.erase(sizes);
  }
  cache.files.insert_or_assign(std::move(name), std::move(icoBytes));
}

cairo_surface_t* IconSurface(std::string_view name, int size) {
  if (size <= 0) return nullptr;
  IconCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  if (auto sizes = cache.surfaces.find(name); sizes != cache.surfaces.end()) {
    if (auto cached = sizes->second.find(size); cached != sizes->second.end()) {
      return cached->second.get();
    }
  }
  auto file = cache.files.find(name);
  if (file == cache.files.end()) return nullptr;
  SurfacePtr surface = MakeSurface(file->second, size);
  if (!surface) return nullptr;
  cairo_surface_t* result = surface.get();
  cache.surfaces[std::string(name)].emplace(size, std::move(surface));
  return result;
}

}  // namespace platform
