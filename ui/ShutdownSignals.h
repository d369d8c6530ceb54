#pragma once

// The game's end on a termination request is TApplication's
// (EndSessionOnTerminationRequests); the save it leads to is the window's.
//
// An end of the session that does not come back to the message loop (see
// TApplication::SetAbruptEndHandler: the display going away at a logout, or
// the system ending the session) never destroys the window, so its save
// never runs. From this call on, such an end first ends a name prompt that
// is open as a termination request ends it (EndTheOpenNamePrompt: its
// default answer is entered), then saves the tables itself, with any error
// on standard error, and the process ends with 0 when the save succeeded;
// windowLives says whether the window is still there to be saved for (once
// destroyed, it has saved). Where a session can end without a word
// (TApplication::SetKeepHandler: a browser's page), the tables are also
// saved whenever the platform asks, and the game goes on; a name prompt
// that is open then stays open, and its score is saved under the default
// answer until the name it ends with replaces it. Call once, before the
// window is created.
void SaveWhenTheSessionIsCutShort(bool (*windowLives)());
