# GLSL sources are checked by glslangValidator during the build (a broken shader fails the
# build, not the game at start-up) and compiled into the program as strings, so nothing
# under framework/graphics/shaders is needed at run time.
#
# This file is used twice: included by the root CMakeLists.txt it offers
# corvane_embed_shaders(); run with "cmake -P" it writes the generated source file.

if(CMAKE_SCRIPT_MODE_FILE)
  # Script mode: SHADER_DIR, SHADER_NAMES (;-list) and OUTPUT are given with -D.
  set(text "// Generated from framework/graphics/shaders by cmake/EmbedShaders.cmake. Do not edit.\n")
  string(APPEND text "#include \"framework/graphics/RyShaderSource.h\"\n\n#include <map>\n\n")
  string(APPEND text "const std::string& RyShaderSource(const std::string& fileName)\n{\n")
  string(APPEND text "    static const std::map<std::string, std::string> sources = {\n")
  foreach(name IN LISTS SHADER_NAMES)
    file(READ "${SHADER_DIR}/${name}" body)
    string(FIND "${body}" ")glsl\"" clash)
    if(NOT clash EQUAL -1)
      message(FATAL_ERROR "${name} contains the raw-string terminator )glsl\"")
    endif()
    string(APPEND text "        {\"${name}\", R\"glsl(${body})glsl\"},\n")
  endforeach()
  string(APPEND text "    };\n    static const std::string empty;\n")
  string(APPEND text "    auto found = sources.find(fileName);\n")
  string(APPEND text "    return found != sources.end() ? found->second : empty;\n}\n")
  # Only touch the output when it changes, so an unchanged shader set rebuilds nothing.
  set(previous "")
  if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" previous)
  endif()
  if(NOT previous STREQUAL text)
    file(WRITE "${OUTPUT}" "${text}")
  endif()
  return()
endif()

# corvane_embed_shaders(<library> <shader folder>): validates every .vert/.frag of the
# folder and adds the generated RyShaderSource() definition to the library.
function(corvane_embed_shaders target shader_dir)
  if(NOT GLSLANG_VALIDATOR)
    message(FATAL_ERROR "glslangValidator not found (Debian package glslang-tools); the shaders cannot be checked")
  endif()
  file(GLOB shader_files CONFIGURE_DEPENDS ${shader_dir}/*.vert ${shader_dir}/*.frag)
  list(SORT shader_files)
  set(out_dir ${CMAKE_BINARY_DIR}/generated/shaders)
  file(MAKE_DIRECTORY ${out_dir})
  set(stamps "")
  set(names "")
  foreach(file ${shader_files})
    get_filename_component(name ${file} NAME)
    set(stamp ${out_dir}/${name}.checked)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${GLSLANG_VALIDATOR} ${file}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${file}
      COMMENT "Checking shader ${name}"
      VERBATIM)
    list(APPEND stamps ${stamp})
    list(APPEND names ${name})
  endforeach()
  set(generated ${out_dir}/RyShaderSources.cpp)
  add_custom_command(
    OUTPUT ${generated}
    COMMAND ${CMAKE_COMMAND} -DSHADER_DIR=${shader_dir} "-DSHADER_NAMES=${names}" -DOUTPUT=${generated}
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedShaders.cmake
    DEPENDS ${shader_files} ${stamps} ${CMAKE_SOURCE_DIR}/cmake/EmbedShaders.cmake
    COMMENT "Embedding shaders into ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${generated})
endfunction()
