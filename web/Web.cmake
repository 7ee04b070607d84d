# The browser build (emscripten): SDL2 and SDL2_mixer from web/sdl.sh's cache
# (QUORVANE_WEB_SDL), the embedded bitmaps and the sounds from a native build
# of the tools (QUORVANE_WERKZEUG_BAU), C++ exceptions in every target. The
# page goes to QUORVANE_WEB_AUSGABE. ./build.sh web sets all three.
if(NOT QUORVANE_WEB_SDL OR NOT QUORVANE_WERKZEUG_BAU)
  message(FATAL_ERROR "The browser build needs QUORVANE_WEB_SDL and QUORVANE_WERKZEUG_BAU: use ./build.sh web")
endif()
set(QUORVANE_WEB_AUSGABE ${CMAKE_BINARY_DIR}/seite CACHE PATH "Folder of the page")

add_library(SDL2::SDL2 INTERFACE IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${QUORVANE_WEB_SDL}/include/SDL2
  INTERFACE_LINK_LIBRARIES ${QUORVANE_WEB_SDL}/lib/libSDL2.a)
add_library(SDL2_mixer::SDL2_mixer INTERFACE IMPORTED)
set_target_properties(SDL2_mixer::SDL2_mixer PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${QUORVANE_WEB_SDL}/include/SDL2
  INTERFACE_LINK_LIBRARIES "${QUORVANE_WEB_SDL}/lib/libSDL2_mixer.a;SDL2::SDL2")

# QUORVANE_WEB_SIMD: the build for browsers with SIMD and bulk memory, whole
# program optimised (web/baue.sh makes it beside the plain one): only the
# program and the replay checker; the plain build packs the page with both.
option(QUORVANE_WEB_SIMD "The browser build with -msimd128 -mbulk-memory -flto" OFF)
if(QUORVANE_WEB_SIMD)
  add_compile_options(-msimd128 -mbulk-memory -flto)
  add_link_options(-msimd128 -mbulk-memory -flto)
endif()

# The game's failure paths throw: exceptions are caught in the browser too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The blocking loops give the browser its turn at their event points and
# where a flip waits for the next frame (ASYNCIFY); the files the game writes
# live in IndexedDB (IDBFS, mounted by web/vorlauf.js).
set(QUORVANE_WEB_LINK -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME=1
    "SHELL:--js-library ${CMAKE_CURRENT_LIST_DIR}/bibliothek.js")

function(quorvane_web_seite)
  set(aus ${QUORVANE_WEB_AUSGABE})
  set(web ${CMAKE_CURRENT_SOURCE_DIR}/web)
  set_target_properties(quorvane PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${aus} SUFFIX .js)
  target_link_options(quorvane PRIVATE ${QUORVANE_WEB_LINK} -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=262144
    -sENVIRONMENT=web -lidbfs.js -sFORCE_FILESYSTEM=1
    "SHELL:--pre-js ${web}/vorlauf.js"
    -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS] -sASYNCIFY_IMPORTS=[quorvane_naechstes_bild])
  set_property(TARGET quorvane APPEND PROPERTY LINK_DEPENDS ${web}/vorlauf.js ${web}/bibliothek.js)

  # The SIMD build's program goes beside the plain one, for its page.
  if(QUORVANE_WEB_SIMD)
    set_target_properties(quorvane PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${aus}/simd)
  else()
    # The sounds are not downloaded: the game's own synthesiser runs in the
    # page (in a worker) and writes the very files of the desktop build. A
    # file it would not write byte for byte comes along packed (web/packe.mjs
    # checks).
    file(GLOB klang_quellen ${CMAKE_CURRENT_SOURCE_DIR}/assets/klang/*.cpp)
    add_executable(quorvane_klaenge ${klang_quellen})
    set_target_properties(quorvane_klaenge PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/klaenge SUFFIX .js)
    target_compile_options(quorvane_klaenge PRIVATE -O2)
    target_link_options(quorvane_klaenge PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=worker,node
      -sEXPORTED_RUNTIME_METHODS=[FS] -sFORCE_FILESYSTEM=1)

    # The page: its files, the program (both builds) and the synthesiser
    # packed, the favicon, the manifest and the service worker with the
    # build's version. The SIMD build is made first (web/baue.sh).
    file(GLOB seite_quellen ${web}/*.html ${web}/*.css ${web}/*.js ${web}/*.mjs)
    add_custom_target(quorvane_seite ALL
      COMMAND node ${web}/packe.mjs ${aus} ${CMAKE_BINARY_DIR}/klaenge ${QUORVANE_WERKZEUG_BAU}
      DEPENDS quorvane quorvane_klaenge ${seite_quellen} ${QUORVANE_WERKZEUG_BAU}/sound/back_l.wav
      COMMENT "Packing the page into ${aus}"
      VERBATIM)
  endif()

  # The replay checker, run by node on the real file system: the same objects
  # as the page's program. Its player never waits (the replay's event hook
  # runs the clock), so it links without ASYNCIFY, whose fsync under node's
  # file system fails in this emscripten.
  add_subdirectory(${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz ${CMAKE_BINARY_DIR}/fuzz)
  foreach(t quorvane_aufnahme quorvane_dauerlauf)
    set_target_properties(${t} PROPERTIES SUFFIX .js)
    target_link_options(${t} PRIVATE ${QUORVANE_WEB_LINK} -sENVIRONMENT=node -sNODERAWFS=1
      "SHELL:--pre-js ${web}/node-vorlauf.js")
  endforeach()
endfunction()
