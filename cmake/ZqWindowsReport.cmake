# The report's Windows windows: the system libraries they call and the two
# pictures they carry as resources (output/win/report_pictures.rc).
#
# A resource object has no symbol that would pull it out of a static library,
# so the resources go straight into every program that links the output layer.
if(NOT WIN32)
  return()
endif()
enable_language(RC)
add_library(zq_report_resources OBJECT ${CMAKE_SOURCE_DIR}/output/win/report_pictures.rc)
target_link_libraries(zq_output PUBLIC comctl32 comdlg32 gdi32 windowscodecs ole32 uuid)
target_sources(zq_output INTERFACE $<TARGET_OBJECTS:zq_report_resources>)
target_include_directories(zq_report_resources PRIVATE ${CMAKE_SOURCE_DIR}/resources/pictures)
