#pragma once

#include <string>
#include <vector>

// Picks one access key for each caption of one menu, distinct within that
// menu (ignoring case): the first free initial of a word, else the first
// free letter or digit. Returns the captions with '&' before the chosen
// character and any literal '&' doubled; a caption with no free character
// gets no key. Captions are the game's Windows-1252 text.
std::vector<std::string> WithAccessKeys(const std::vector<std::string> &captions);
