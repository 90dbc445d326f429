# The driver's run on the scenario's books, offscreen: the scenario keeps its books in FOLDER, the
# driver opens them and must save its three pictures.
file(REMOVE_RECURSE "${FOLDER}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "AMBREL_SCENARIO_DATA=${FOLDER}/books"
                        "${SCENARIO}" "--gtest_filter=*TradingYearScenario*/SQLite"
                RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(failed OR NOT EXISTS "${FOLDER}/books/AMBD.db")
  message(FATAL_ERROR "The scenario kept no books:\n${said}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "AMBREL_HOME=${FOLDER}/books" "${DRIVER}" "${FOLDER}/pictures"
                RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
foreach(picture main-window sales-invoice invoice-preview)
  if(failed OR NOT EXISTS "${FOLDER}/pictures/${picture}.png")
    message(FATAL_ERROR "The driver did not save ${picture}.png:\n${said}")
  endif()
endforeach()
file(REMOVE_RECURSE "${FOLDER}")
