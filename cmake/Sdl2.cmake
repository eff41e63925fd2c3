# SDL2 for the desktop display, as the target `tarnivelle_sdl2`.
#
# By default SDL2 is built here from its released source, as a static
# library with only what the program uses: the X11 video driver with its
# extensions, events, timers and threads. A distribution's shared SDL2
# also links the audio servers' client libraries, Wayland, KMS/DRM and
# libdecor, which the dynamic linker then loads at every start (some
# 25 libraries that the program never calls, about 3 MiB resident).
# TARNIVELLE_SYSTEM_SDL2=ON uses the installed shared SDL2 instead (for a
# build without network access).
option(TARNIVELLE_SYSTEM_SDL2 "Link the system's shared SDL2 instead of building it" OFF)

add_library(tarnivelle_sdl2 INTERFACE)

if(TARNIVELLE_SYSTEM_SDL2)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SYSTEM_SDL2 REQUIRED IMPORTED_TARGET sdl2)
  target_link_libraries(tarnivelle_sdl2 INTERFACE PkgConfig::SYSTEM_SDL2)
  return()
endif()

include(FetchContent)
# The same release the distribution ships (Debian's copy of the source),
# kept in one download folder for every preset.
FetchContent_Declare(sdl2
  URL http://deb.debian.org/debian/pool/main/libs/libsdl2/libsdl2_2.26.5+dfsg.orig.tar.gz
  URL_HASH SHA256=b3f2c822151804125d08db94c65852f711c2e5df2145a59da120748dc32eb9c3
  DOWNLOAD_DIR ${PROJECT_SOURCE_DIR}/.cache/downloads
  DOWNLOAD_EXTRACT_TIMESTAMP TRUE)

# SDL's options, set before its own build reads them.
function(tarnivelle_sdl2_option name value)
  set(${name} ${value} CACHE BOOL "set by cmake/Sdl2.cmake" FORCE)
endfunction()
foreach(option SDL_SHARED SDL_TEST SDL_RPATH SDL_CCACHE
    SDL_AUDIO SDL_JOYSTICK SDL_HAPTIC SDL_HIDAPI SDL_SENSOR SDL_POWER SDL_RENDER
    SDL_WAYLAND SDL_KMSDRM SDL_RPI SDL_VIVANTE SDL_DIRECTFB
    SDL_OPENGL SDL_OPENGLES SDL_VULKAN SDL_DBUS SDL_IBUS SDL_LIBSAMPLERATE SDL_X11_SHARED)
  tarnivelle_sdl2_option(${option} OFF)
endforeach()
foreach(option SDL_STATIC SDL_STATIC_PIC SDL_X11 SDL2_DISABLE_SDL2MAIN SDL2_DISABLE_INSTALL
    SDL2_DISABLE_UNINSTALL)
  tarnivelle_sdl2_option(${option} ON)
endforeach()

FetchContent_GetProperties(sdl2)
if(NOT sdl2_POPULATED)
  FetchContent_Populate(sdl2)
  # Built only when a target links it.
  add_subdirectory(${sdl2_SOURCE_DIR} ${sdl2_BINARY_DIR} EXCLUDE_FROM_ALL)
  # Its warnings are its maintainers' to mend, and stay out of ours.
  set_target_properties(SDL2-static PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
  target_compile_options(SDL2-static PRIVATE -w)
  # SDL leaves out an X11 extension whose headers are missing; the window
  # would then behave otherwise than it was tested, so that stops here.
  foreach(extension XCURSOR XDBE XINPUT XFIXES XRANDR XSCRNSAVER XSHAPE)
    get_directory_property(found DIRECTORY ${sdl2_SOURCE_DIR} DEFINITION HAVE_X11_${extension})
    if(NOT found)
      message(FATAL_ERROR "SDL2 found no headers for the X11 extension ${extension}; "
                          "scripts/install-deps installs them")
    endif()
  endforeach()
endif()
target_link_libraries(tarnivelle_sdl2 INTERFACE SDL2::SDL2-static)
