# Scintilla and Lexilla for the Windows window, as static libraries. Debian builds neither for
# mingw-w64, so the Windows build compiles the Scintilla 5 and Lexilla 5 of Debian's scite source
# package (which "scripts/install-deps --source scite build-sources" unpacks) with the cross
# compiler, as a part of this build: Scintilla with its win32 platform layer, and of Lexilla only
# the lexers that the boxes use (XML, in LexHTML.cxx, and C++), which keeps zerft.exe small.
if(MINGW)
  file(GLOB zerft_scite_found LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/build-sources/scite-*)
  list(SORT zerft_scite_found)
  list(POP_BACK zerft_scite_found zerft_scite_newest)
  set(ZERFT_SCITE_SOURCES "${zerft_scite_newest}" CACHE PATH
      "The scite sources (the folder that holds scintilla/ and lexilla/) that the Windows build compiles")
  if(NOT EXISTS "${ZERFT_SCITE_SOURCES}/scintilla/win32/ScintillaWin.cxx" OR
     NOT EXISTS "${ZERFT_SCITE_SOURCES}/lexilla/lexlib/LexerModule.cxx")
    message(FATAL_ERROR "The Windows window compiles Scintilla and Lexilla from their sources: "
                        "scripts/install-deps --source scite build-sources")
  endif()
  set(zerft_sci ${ZERFT_SCITE_SOURCES}/scintilla)
  set(zerft_lex ${ZERFT_SCITE_SOURCES}/lexilla)

  file(GLOB zerft_sci_sources ${zerft_sci}/src/*.cxx)
  add_library(zerft_scintilla STATIC
    ${zerft_sci_sources}
    ${zerft_sci}/win32/HanjaDic.cxx
    ${zerft_sci}/win32/PlatWin.cxx
    ${zerft_sci}/win32/ScintillaWin.cxx
  )
  target_include_directories(zerft_scintilla PRIVATE ${zerft_sci}/src)
  target_include_directories(zerft_scintilla SYSTEM PUBLIC ${zerft_sci}/include)
  # The system libraries that its win32 layer calls; Direct2D and DirectWrite it loads itself.
  target_link_libraries(zerft_scintilla PUBLIC gdi32 user32 imm32 ole32 oleaut32 uuid msimg32)

  file(GLOB zerft_lexlib_sources ${zerft_lex}/lexlib/*.cxx)
  add_library(zerft_lexilla STATIC
    ${zerft_lexlib_sources}
    ${zerft_lex}/lexers/LexHTML.cxx
    ${zerft_lex}/lexers/LexCPP.cxx
  )
  target_include_directories(zerft_lexilla SYSTEM PUBLIC ${zerft_lex}/include ${zerft_lex}/lexlib)
  target_link_libraries(zerft_lexilla PUBLIC zerft_scintilla)

  # The boxes search plain text only: no C++ regular expressions, the largest part of an editor
  # that has them.
  target_compile_definitions(zerft_scintilla PRIVATE NO_CXX11_REGEX)
  foreach(library zerft_scintilla zerft_lexilla)
    # Their own language level and their own warnings, which are theirs to mend; each function in
    # a section of its own, so that the link leaves out what the window never calls.
    set_target_properties(${library} PROPERTIES CXX_STANDARD 17)
    target_compile_options(${library} PRIVATE -w -ffunction-sections -fdata-sections)
  endforeach()
endif()
