#pragma once

// Makes SIGTERM, SIGINT and SIGHUP end the event loop the way Exit does, so
// that the window is destroyed normally and the high scores are saved: a
// Ctrl+C in the terminal or a logout must not lose the session's scores.
// Call once, after the application object exists.
void QuitOnTerminationSignals();
