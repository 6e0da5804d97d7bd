# The recording engine: the filters and devices under Corvane/ (library corvane) and
# the helper filters and media utilities at this level (library kestrova_engine).
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/Corvane ${CMAKE_CURRENT_BINARY_DIR}/Corvane)
