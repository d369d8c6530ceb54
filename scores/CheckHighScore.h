#pragma once

// Runs once at the end of every game: a score that beats place 5 of the table
// for the colours in play asks for the player's name and is entered there.
// Changes nothing but that table; nothing is written to disk. While the
// prompt is open, ScoreBeingNamed holds the result, for a save made then.
void CheckHighScore();

// For an end of the session that never comes back to an open name prompt
// (the display going away): enters the result as the prompt closed by a
// termination request enters it, under the default answer, so that every
// end of the session keeps the score alike. Nothing happens when no prompt
// is open, and the prompt's own end later enters nothing more.
void EndTheOpenNamePrompt();
