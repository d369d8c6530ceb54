#!/bin/sh
# Starts a private Xvfb, SIZE pixels (640x480 unless given), on a display
# number of the server's own choosing, and names that number on standard
# output once the server takes connections. The end-to-end tests and the
# benchmarks start their servers this way.
#     sh tests/e2e/xvfb.sh [SIZE]
# Without -noreset the server resets whenever its last client has gone (each
# xdotool call is one), and a client that connects during the reset aborts
# with "could not connect to display".
exec Xvfb -displayfd 1 -screen 0 "${1:-640x480}x24" -nolisten tcp -noreset
