# cmake -DPROGRAM=<file> -DNM=<nm> -P CheckNoStandardStreams.cmake: fails when the program makes the
# standard streams at start. One source that includes <iostream> is enough for that, and it costs
# every start of the program the streams and their locale objects before main (over half a megabyte).
execute_process(COMMAND "${NM}" -D --undefined-only "${PROGRAM}" OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot read the symbols of ${PROGRAM}")
endif()
if(symbols MATCHES "_ZNSt8ios_base4InitC")
  message(FATAL_ERROR "${PROGRAM} makes the standard streams at start: one of its sources includes <iostream> "
                      "(print with stdio, or through the shell's TerminalStreams)")
endif()
