# The Windows package: one zip that a user unpacks and runs, made from the
# cross build with
#   cmake --build build-win --target package
# It holds a folder zq-<version>-windows-x64 with zq.exe (when the Windows
# program is built), zqcalc.exe and README.txt. The programs are linked
# statically (cmake/mingw-w64-x86_64.cmake), so they need no DLL beside them;
# a check after packing lists the zip and refuses one that lacks a file or
# whose programs would need a compiler run-time DLL.
if(NOT WIN32)
  return()
endif()

# Run once the whole top-level CMakeLists.txt has been read, so that zq.exe is
# packed whatever comes after this file.
macro(zq_windows_package)
  # The packed programs carry the compiler's run time in themselves, whatever
  # toolchain built them.
  if(MINGW)
    foreach(_program zqcalc zq)
      if(TARGET ${_program})
        target_link_options(${_program} PRIVATE -static -static-libgcc -static-libstdc++)
      endif()
    endforeach()
  endif()

  set(_zq_package_component windows_package)
  set(_zq_package_files README.txt zqcalc.exe)
  install(TARGETS zqcalc RUNTIME DESTINATION . COMPONENT ${_zq_package_component})
  if(TARGET zq)
    install(TARGETS zq RUNTIME DESTINATION . COMPONENT ${_zq_package_component})
    list(APPEND _zq_package_files zq.exe)
  endif()
  install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION . RENAME README.txt COMPONENT ${_zq_package_component})

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME zq)
  set(CPACK_PACKAGE_VENDOR "ZQ")
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_FILE_NAME "zq-${PROJECT_VERSION}-windows-x64")
  set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
  # Only the package's own files, at the top of its folder: not the bin/ layout
  # of the ordinary install.
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};${_zq_package_component};/")
  set(CPACK_ZQ_EXPECTED_FILES ${_zq_package_files})
  find_program(ZQ_OBJDUMP NAMES x86_64-w64-mingw32-objdump objdump)
  set(CPACK_ZQ_OBJDUMP ${ZQ_OBJDUMP})
  set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/ZqPackageCheck.cmake)
  include(CPack)

  if(ZQ_BUILD_TESTS AND ZQ_OBJDUMP)
    # Packs into a folder of its own, so the check runs without touching the
    # zip that `--target package` makes.
    add_test(NAME windows_package
             COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
                     -B ${CMAKE_BINARY_DIR}/package-check)
    set_tests_properties(windows_package PROPERTIES TIMEOUT 300)
  endif()
endmacro()
cmake_language(DEFER CALL zq_windows_package)
