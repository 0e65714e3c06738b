# The reference documentation: `cmake --build build --target docs` writes HTML to build/docs/html
# from the public headers' contract comments, where Doxygen is installed
# (scripts/setup-debian.sh docs). The headers keep plain `//` comments; an input filter hands
# them to Doxygen as documentation (cmake/doc_comments.awk says how).
find_package(Doxygen QUIET)
if(NOT DOXYGEN_FOUND)
  return()
endif()

set(DOXYGEN_PROJECT_NAME "Kelmo")
set(DOXYGEN_PROJECT_NUMBER "${PROJECT_VERSION}")
set(DOXYGEN_PROJECT_BRIEF "Picture menus for desktop applications")
set(DOXYGEN_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/docs")
set(DOXYGEN_INPUT_FILTER "awk -f ${PROJECT_SOURCE_DIR}/cmake/doc_comments.awk")
set(DOXYGEN_DISTRIBUTE_GROUP_DOC YES)
set(DOXYGEN_FILE_PATTERNS "*.hpp")
set(DOXYGEN_STRIP_FROM_PATH "${PROJECT_SOURCE_DIR}/include" "${PROJECT_SOURCE_DIR}/backends/sdl/include")
set(DOXYGEN_STRIP_FROM_INC_PATH "${PROJECT_SOURCE_DIR}/include" "${PROJECT_SOURCE_DIR}/backends/sdl/include")
# KELMO_API only marks exports; the detail namespace is the library's own.
set(DOXYGEN_MACRO_EXPANSION YES)
set(DOXYGEN_EXPAND_ONLY_PREDEF YES)
set(DOXYGEN_PREDEFINED "KELMO_API=")
set(DOXYGEN_EXCLUDE_SYMBOLS "detail" "Kelmo::detail")
set(DOXYGEN_EXTRACT_PRIVATE NO)
set(DOXYGEN_SORT_MEMBER_DOCS NO)
set(DOXYGEN_JAVADOC_AUTOBRIEF YES)
set(DOXYGEN_GENERATE_LATEX NO)
set(DOXYGEN_QUIET YES)
set(DOXYGEN_WARN_IF_UNDOCUMENTED YES)
set(DOXYGEN_WARN_NO_PARAMDOC NO)

set(kelmo_doc_inputs "${PROJECT_SOURCE_DIR}/include/kelmo")
if(EXISTS "${PROJECT_SOURCE_DIR}/backends/sdl/include/kelmo")
  list(APPEND kelmo_doc_inputs "${PROJECT_SOURCE_DIR}/backends/sdl/include/kelmo")
endif()
doxygen_add_docs(docs ${kelmo_doc_inputs}
  COMMENT "Kelmo reference documentation in ${PROJECT_BINARY_DIR}/docs/html")
