# The program's own translations: resources/translations/quillery_<language>.ts,
# compiled by lrelease at build time and compiled into the program as
# :/i18n/quillery_<language>.qm (src/platform/Translations.cpp loads them).
# Qt's own translations (qtbase_<language>.qm) come from the system.

find_package(Qt6 QUIET COMPONENTS LinguistTools)
if(TARGET Qt6::lrelease)
  set(QUILLERY_LRELEASE $<TARGET_FILE:Qt6::lrelease>)
else()
  # Debian ships lrelease in qt6-l10n-tools without the CMake package, which
  # would pull in the whole of qt6-tools-dev.
  find_program(QUILLERY_LRELEASE_PROGRAM NAMES lrelease-qt6 lrelease
    HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS}"
          /usr/lib/qt6/bin
    NO_CACHE)
  if(NOT QUILLERY_LRELEASE_PROGRAM)
    message(FATAL_ERROR "lrelease for Qt 6 not found (Debian package qt6-l10n-tools)")
  endif()
  set(QUILLERY_LRELEASE ${QUILLERY_LRELEASE_PROGRAM})
endif()

file(GLOB QUILLERY_TS_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/translations/*.ts)
set(QUILLERY_QM_DIR ${CMAKE_BINARY_DIR}/i18n)
set(QUILLERY_QM_FILES)
foreach(ts ${QUILLERY_TS_FILES})
  get_filename_component(base ${ts} NAME_WE)
  set(qm ${QUILLERY_QM_DIR}/${base}.qm)
  add_custom_command(OUTPUT ${qm}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLERY_QM_DIR}
    COMMAND ${QUILLERY_LRELEASE} -silent -nounfinished ${ts} -qm ${qm}
    DEPENDS ${ts}
    COMMENT "Compiling translation ${base}"
    VERBATIM)
  list(APPEND QUILLERY_QM_FILES ${qm})
endforeach()

# One object library holds the compiled resource, so the translations are
# compiled once and every program that links it finds them at :/i18n.
add_library(quillery_translations OBJECT)
qt_add_resources(quillery_translations quillery_translations
  PREFIX /i18n BASE ${QUILLERY_QM_DIR} FILES ${QUILLERY_QM_FILES})
target_link_libraries(quillery_translations PRIVATE Qt6::Core)

target_link_libraries(quillery PRIVATE quillery_translations)
# The test programs of the layers that show text in the user's language.
foreach(tests quillery_platform_tests quillery_editor_tests quillery_settings_tests quillery_lang_tests
        quillery_about_tests quillery_convert_tests quillery_search_tests quillery_recovery_tests
        quillery_document_tests quillery_print_tests quillery_spell_tests quillery_shell_tests)
  if(TARGET ${tests})
    target_link_libraries(${tests} PRIVATE quillery_translations)
  endif()
endforeach()

# lupdate lists the tr() texts of the sources. `cmake --build build --target
# update_translations` adds the new ones to each .ts (unfinished, for a
# translator) and drops those the program no longer has; the translation test
# runs it over a copy to find the texts that have no translation yet and is
# skipped without it.
if(TARGET Qt6::lupdate)
  set(QUILLERY_LUPDATE $<TARGET_FILE:Qt6::lupdate>)
else()
  find_program(QUILLERY_LUPDATE_PROGRAM NAMES lupdate-qt6 lupdate
    HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS}"
          /usr/lib/qt6/bin
    NO_CACHE)
  set(QUILLERY_LUPDATE "")
  if(QUILLERY_LUPDATE_PROGRAM)
    set(QUILLERY_LUPDATE ${QUILLERY_LUPDATE_PROGRAM})
  endif()
endif()
if(QUILLERY_LUPDATE)
  add_custom_target(update_translations
    COMMAND ${QUILLERY_LUPDATE} -no-obsolete -locations absolute ${CMAKE_SOURCE_DIR}/src -ts ${QUILLERY_TS_FILES}
    COMMENT "Refreshing the translations from the sources"
    VERBATIM)
endif()
if(TARGET quillery_platform_tests)
  target_compile_definitions(quillery_platform_tests PRIVATE
    QUILLERY_LUPDATE="${QUILLERY_LUPDATE}" QUILLERY_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
