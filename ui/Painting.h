#pragma once

// The painters of the play area, Image1's 300 x 200 picture (PlayCanvas). Each paints
// over what is there and reads the game state without changing it. The
// canvas's brush and font carry over from one painter to the next:
// DrawScore fills its box with the brush DrawBoard leaves (solid white), and
// DrawGameOverCaption relies on the solid style DrawBoard set.

// The hundred cells with the selection marker and the stones, the side panel
// and the preview. Wipes the score box: DrawScore follows it.
void DrawBoard();
// The score in black on the brush colour in the box right of the board.
void DrawScore();
// The whole background picture; uses neither brush nor font.
void ShowTitlePicture();
// "Game Over" in white on black across the middle of the board.
void DrawGameOverCaption();

// Reads the glyphs of the score's face and size (or where the platform writes
// the face itself, finds it) and writes every digit in it once, away from
// the play area, so that the first New waits for none of it. Changes nothing
// the player sees.
void PrepareFonts();
