#pragma once

// Runs once at the end of every game: a score that beats place 5 of the table
// for the colours in play asks for the player's name and is entered there.
// Changes nothing but that table; nothing is written to disk.
void CheckHighScore();
