# hm_embed(<target> <output.cpp> NAMESPACE ns FUNCTION fn BASE dir FILES f...)
# Generates a source file holding each file's bytes, keyed by its path relative to BASE.
add_executable(hm_embed_tool ${CMAKE_SOURCE_DIR}/tools/embed/embed.cpp)
target_link_libraries(hm_embed_tool PRIVATE PkgConfig::BROTLIENC)

function(hm_embed target output)
  cmake_parse_arguments(E "" "NAMESPACE;FUNCTION;BASE" "FILES;DEPENDS" ${ARGN})
  set(inputs "")
  set(deps "")
  foreach(f ${E_FILES})
    file(RELATIVE_PATH rel ${E_BASE} ${f})
    list(APPEND inputs "${rel}=${f}")
    list(APPEND deps ${f})
  endforeach()
  add_custom_command(OUTPUT ${output}
    COMMAND hm_embed_tool ${output} ${E_NAMESPACE} ${E_FUNCTION} ${inputs}
    DEPENDS hm_embed_tool ${deps} ${E_DEPENDS}
    COMMENT "Embedding ${target}" VERBATIM)
endfunction()
