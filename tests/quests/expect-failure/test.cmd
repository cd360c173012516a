expect the page
expect a text that is not there
expect-not the page
# Commands after a failed expect still run.
lua pln("still running")
expect still running
