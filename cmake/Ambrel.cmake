# Project-wide helpers for library, test and fuzzer targets.
include(GoogleTest)

# Most of a source's compile time goes to the headers it shares with the others of its target
# (the standard library, GoogleTest, Qt); compiled in batches, each target reads them a few times
# instead of once per source. A source that cannot share its batch (a name of its own clashing with
# another's in the same namespace) is listed in AMB_UNITY_ALONE and compiled on its own.
set(AMB_UNITY_ALONE
  Components/AMBAccounts/PurchasePreferences.cpp
  Components/AMBAccounts/tests/AccountsReceivableTest.cpp
  Components/AMBAccounts/tests/GeneralLedgerTest.cpp
  Components/AMBAccounts/tests/IncomeStatementTest.cpp
  Components/AMBAccounts/tests/PurchasePreferencesTest.cpp
  Components/AMBAccounts/tests/SalesPreferencesTest.cpp
  Components/AMBAccounts/tests/TaxSplitTest.cpp
  Components/AMBAccountsExt/Voucher.cpp
  Components/AMBAccountsExt/VoucherProcessing.cpp
  Components/AMBBank/MoneySide.cpp
  Components/AMBBank/PlanPoster.cpp
  Components/AMBPurchase/GRNProcessing.cpp
  Components/AMBPurchase/LPO.cpp
  Components/AMBPurchase/PurchaseInvoice.cpp
  Components/AMBPurchase/PurchaseInvoiceLines.cpp
  Components/AMBPurchase/PurchaseInvoicePostings.cpp
  Components/AMBPurchase/PurchaseInvoiceProcessing.cpp
  Components/AMBPurchase/tests/PurchaseInvoiceLinesTest.cpp
  Components/AMBPurchase/tests/PurchaseInvoiceProcessingTest.cpp
  Components/AMBPurchase/tests/PurchaseInvoiceTest.cpp
  Components/AMBPurchase/VendorOB.cpp
  Components/AMBSales/tests/DeliveryProcessingTest.cpp
  Components/AMBSales/tests/DeliveryTest.cpp
  Components/AMBSales/tests/DirectDeliveryTest.cpp
  Components/AMBSales/tests/ProcessedDocumentDoorTest.cpp
  Components/AMBSales/tests/SalesInvoiceTest.cpp
  Components/AMBSales/tests/SalesOrderTest.cpp
  Components/AMBSales/tests/SalesReturnProcessingTest.cpp
  Components/AMBSales/tests/SalesReturnSourcesTest.cpp
  Components/AMBSales/tests/SalesReturnTest.cpp
  Components/AMBPurchase/tests/VendorTest.cpp
  Components/AMBSystem/GlobalVariablesLoader.cpp
  Components/AMBSystem/SpellCheckPreferences.cpp
  Components/AMBSystem/tests/CompanyTest.cpp
  Platform/DataSources/LookupQuery.cpp
  Platform/DataSources/RowFilter.cpp
  Platform/Reporting/NamedSql.cpp
  Platform/Spelling/Thesaurus.cpp)
# Main's folders compile in batches once their file-local helpers have names of their own; the
# form folders still being written compile source by source.
set(AMB_UNITY_BATCHED_MAIN Main/Toolkit Main/Toolkit/tests Main/Shell Main/Shell/tests Main/Accounts Main/Accounts/tests
    Main/Testing Main/Masters Main/Masters/tests Main/Bank Main/Bank/tests Main/Reports
    Main/Sales Main/Sales/tests Main/Purchase Main/Purchase/tests)
function(_amb_unity target)
  if(NOT AMBREL_UNITY_BUILD)
    return()
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^Main(/|$)" AND NOT folder IN_LIST AMB_UNITY_BATCHED_MAIN)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${AMBREL_UNITY_BATCH_SIZE})
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    get_filename_component(path ${source} ABSOLUTE)
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${path})
    if(path IN_LIST AMB_UNITY_ALONE)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# amb_library(NAME SOURCES ... [LINKS ...]): a static library whose headers are found from the
# repository root, as "Platform/Database/Connection.h".
function(amb_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AMB_PCH_KIND Library)
  _amb_unity(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_LINKS)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  endif()
endfunction()

# Test programs compile their own sources without optimisation: their code is assertions that
# run once, and unoptimised it builds in half the time. The libraries they test stay optimised.
# Their case tables name only the fields a case needs and leave the rest to the defaults, which is
# what -Wmissing-field-initializers would object to.
set(AMB_TEST_COMPILE_OPTIONS -O0 -Wno-missing-field-initializers)

# amb_tests(NAME SOURCES ... [LINKS ...]): a GoogleTest executable registered with CTest.
# Tests are discovered when CTest runs, so database tests see AMBREL_TEST_PG of that run.
function(amb_tests name)
  if(NOT AMBREL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AMB_PCH_KIND Tests)
  _amb_unity(${name})
  target_compile_options(${name} PRIVATE ${AMB_TEST_COMPILE_OPTIONS})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# amb_fuzzer(NAME SOURCES ... [LINKS ...]): a libFuzzer target, built only with clang.
function(amb_fuzzer name)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
endfunction()

# amb_benchmark(NAME SOURCES ... [LINKS ...] [SMOKE_ARGS ...]): a benchmark program, linked with
# Platform/Benchmark. When tests are built it also becomes the test "<NAME>.smoke": the program
# run once with AMBREL_BENCH_SMOKE=1 (tiny input, one iteration; see Platform/Benchmark/Smoke.h),
# which fails when the benchmark no longer runs or its own check fails. Times are not judged.
# ON_ITS_OWN: a benchmark that judges no ratio and needs what scripts/bench does not give (a
# server): it keeps its smoke test but is not in the list scripts/bench runs.
function(amb_benchmark name)
  cmake_parse_arguments(ARG "ON_ITS_OWN" "" "SOURCES;LINKS;SMOKE_ARGS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} PlatformBenchmark)
  set_target_properties(${name} PROPERTIES AMB_BENCHMARK TRUE)
  if(NOT ARG_ON_ITS_OWN)
    set_property(GLOBAL APPEND PROPERTY AMB_BENCHMARK_TARGETS ${name})
  endif()
  _amb_smoke_test(${name} ${ARG_SMOKE_ARGS})
endfunction()

# Writes <build>/benchmarks.txt, the path of every benchmark program, one a line: what
# scripts/bench runs.
function(amb_list_benchmarks)
  get_property(targets GLOBAL PROPERTY AMB_BENCHMARK_TARGETS)
  set(content "")
  foreach(target IN LISTS targets)
    string(APPEND content "$<TARGET_FILE:${target}>\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/benchmarks.txt CONTENT "${content}")
endfunction()

function(_amb_smoke_test name)
  if(AMBREL_BUILD_TESTS)
    add_test(NAME ${name}.smoke COMMAND ${name} ${ARGN})
    set_tests_properties(${name}.smoke PROPERTIES
      ENVIRONMENT "AMBREL_BENCH_SMOKE=1;QT_QPA_PLATFORM=offscreen" LABELS benchmark TIMEOUT 120)
  endif()
endfunction()

# Gives every benchmark program that was not declared with amb_benchmark() (an executable in a
# bench/ folder or named *_bench) its smoke test too, with a warning: until it reads its size
# from Smoke.h it runs at full size there.
function(amb_smoke_undeclared_benchmarks directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE" AND (target MATCHES "_bench$" OR directory MATCHES "/bench$"))
      get_target_property(declared ${target} AMB_BENCHMARK)
      if(NOT declared)
        message(WARNING "${target} in ${directory}: declare it with amb_benchmark() (cmake/Ambrel.cmake) so "
                        "its smoke test runs it at a tiny size")
        _amb_smoke_test(${target})
        set_property(GLOBAL APPEND PROPERTY AMB_BENCHMARK_TARGETS ${target})
      endif()
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    amb_smoke_undeclared_benchmarks(${subdirectory})
  endforeach()
endfunction()

# Precompiled headers, each made once and reused by every target of its kind (REUSE_FROM): the
# standard library for the libraries; GoogleTest too for the test programs; the common Qt Widgets
# headers for the targets that link Qt Widgets. Project headers stay out, so editing one rebuilds
# no precompiled header. amb_library and amb_tests mark their targets; amb_assign_pch(), called
# once every target exists, picks each one's kind from what it links. A target that links Qt but
# not Qt Widgets gets none (its flags differ from the plain kinds).
set(AMB_PCH_STD <algorithm> <cstdint> <filesystem> <functional> <map> <memory> <optional> <set> <sstream>
    <stdexcept> <string> <string_view> <unordered_map> <vector>)
set(AMB_PCH_GTEST <gtest/gtest.h> <gmock/gmock.h>)
set(AMB_PCH_QT <QtCore/QString> <QtCore/QTimer> <QtGui/QKeyEvent> <QtGui/QPainter> <QtGui/QAction>
    <QtWidgets/QApplication> <QtWidgets/QComboBox> <QtWidgets/QDialog> <QtWidgets/QLabel> <QtWidgets/QLineEdit>
    <QtWidgets/QMdiArea> <QtWidgets/QMdiSubWindow> <QtWidgets/QMenu> <QtWidgets/QMessageBox>
    <QtWidgets/QPushButton> <QtWidgets/QTableView> <QtWidgets/QToolBar> <QtWidgets/QVBoxLayout>
    <QtWidgets/QWidget>)

function(_amb_pch_host name)
  cmake_parse_arguments(ARG "" "" "HEADERS;LINKS;OPTIONS" ${ARGN})
  set(source ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Builds the precompiled header of ${name}.\n")
  add_library(${name} OBJECT ${source})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  target_compile_options(${name} PRIVATE ${ARG_OPTIONS})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# The hosts of the precompiled headers; call after GoogleTest and Qt are found.
function(amb_define_pch)
  _amb_pch_host(AmbrelPchLibrary HEADERS ${AMB_PCH_STD})
  _amb_pch_host(AmbrelPchQtLibrary HEADERS ${AMB_PCH_STD} ${AMB_PCH_QT} LINKS Qt6::Widgets)
  if(AMBREL_BUILD_TESTS)
    _amb_pch_host(AmbrelPchTests HEADERS ${AMB_PCH_STD} ${AMB_PCH_GTEST} LINKS GTest::gtest GTest::gmock
                  OPTIONS ${AMB_TEST_COMPILE_OPTIONS})
    _amb_pch_host(AmbrelPchQtTests HEADERS ${AMB_PCH_STD} ${AMB_PCH_GTEST} ${AMB_PCH_QT}
                  LINKS GTest::gtest GTest::gmock Qt6::Widgets OPTIONS ${AMB_TEST_COMPILE_OPTIONS})
  endif()
endfunction()

# Which Qt a target links, directly or through the libraries it links: Widgets, Other or None.
function(_amb_qt_linked target out)
  set(result None)
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(current MATCHES "^Qt6::Widgets$")
      set(result Widgets)
      break()
    elseif(current MATCHES "^Qt6::")
      set(result Other)
    elseif(TARGET ${current} AND NOT current MATCHES "::")
      get_target_property(links ${current} LINK_LIBRARIES)
      get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
      foreach(link IN LISTS links interface)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(link AND NOT link MATCHES "-NOTFOUND$")
          list(APPEND queue ${link})
        endif()
      endforeach()
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Gives every marked target below directory its precompiled header.
function(amb_assign_pch directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(kind ${target} AMB_PCH_KIND)
    if(kind)
      _amb_qt_linked(${target} qt)
      if(qt STREQUAL "Widgets")
        target_precompile_headers(${target} REUSE_FROM AmbrelPchQt${kind})
      elseif(qt STREQUAL "None")
        target_precompile_headers(${target} REUSE_FROM AmbrelPch${kind})
      endif()
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    amb_assign_pch(${subdirectory})
  endforeach()
endfunction()
