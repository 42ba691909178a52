# CORVANE_SANITIZE=ON builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# (scripts/test-sanitizers.sh runs the test suite so).
option(CORVANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(CORVANE_SANITIZE)
  # -O1 keeps the instrumented tests fast enough and -g1 (file and line in every report) the
  # build; every UBSan report aborts, so that it fails the test.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -O1 -g1)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)

  # Mesa's software driver is unloaded when the last GL context goes, and the memory its
  # globals still point to then looks leaked at exit. The tests (and the game they start)
  # preload it so that it stays mapped to the end; the ASan runtime must come first.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  find_file(CORVANE_MESA_SOFTWARE_DRIVER swrast_dri.so
            PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib/dri NO_DEFAULT_PATH)
  if(CORVANE_MESA_SOFTWARE_DRIVER AND EXISTS "${asan_runtime}")
    set(CORVANE_TEST_ENVIRONMENT "LD_PRELOAD=${asan_runtime} ${CORVANE_MESA_SOFTWARE_DRIVER}")
  endif()
endif()
