# Shared by the test files: the error of a script, message and error code together.

# The error of `script` as {message errorcode}.
proc failure {script} {
    if {![catch {uplevel 1 $script} message options]} {
        return "no error: $message"
    }
    list $message [dict get $options -errorcode]
}
