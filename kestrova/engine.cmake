# The recording engine: the filters and devices under Corvane/ (library corvane) and
# the helper filters and media utilities at this level (library kestrova_engine).
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/Corvane ${CMAKE_CURRENT_BINARY_DIR}/Corvane)

add_library(kestrova_engine STATIC
  ${CMAKE_CURRENT_LIST_DIR}/VolumeMeterFilter.cpp ${CMAKE_CURRENT_LIST_DIR}/VolumeMeterFilter.h
  ${CMAKE_CURRENT_LIST_DIR}/WavDestFilter.cpp ${CMAKE_CURRENT_LIST_DIR}/WavDestFilter.h
  ${CMAKE_CURRENT_LIST_DIR}/dsaudioutil.cpp ${CMAKE_CURRENT_LIST_DIR}/dsaudioutil.h)
target_include_directories(kestrova_engine PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(kestrova_engine PUBLIC corvane kvdshow kvmfc kestrova_trace)

add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/engine_test ${CMAKE_CURRENT_BINARY_DIR}/engine_test)
