# Dear ImGui from Debian: the core library plus its SDL2 and OpenGL 3 backends,
# which the package installs as sources.
find_library(IMGUI_LIBRARY imgui REQUIRED)
# ImGui's font baking and the screenshot writer come from Debian's stb library.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
set(IMGUI_BACKENDS_DIR /usr/share/doc/libimgui-dev/examples/backends)
add_library(ironring_imgui STATIC
  ${IMGUI_BACKENDS_DIR}/imgui_impl_sdl.cpp
  ${IMGUI_BACKENDS_DIR}/imgui_impl_opengl3.cpp)
target_include_directories(ironring_imgui SYSTEM PUBLIC /usr/include/imgui /usr/include/imgui/backends)
target_link_libraries(ironring_imgui PUBLIC ${IMGUI_LIBRARY} PkgConfig::STB SDL2::SDL2 PkgConfig::EPOXY)
# The GL loader bundled with this ImGui writes past an array; epoxy loads GL instead.
target_compile_definitions(ironring_imgui PRIVATE IMGUI_IMPL_OPENGL_LOADER_CUSTOM)
target_compile_options(ironring_imgui PRIVATE -w -include epoxy/gl.h)
