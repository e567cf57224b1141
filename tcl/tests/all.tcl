# Runs the package's Tcl tests, each file in a tclsh of its own; exits non-zero when a test
# fails or a test file stops with an error.
#   tclsh all.tcl ?-file PATTERN? ?tcltest options...?
# The environment names the build: TCLLIBPATH the folder of the package, FQ_PROGRAM the
# program fpga-query, FQ_SAMPLE_DESIGN its sample design.
package require tcltest 2.5
tcltest::configure -testdir [file dirname [file normalize [info script]]] {*}$argv
exit [tcltest::runAllTests]
