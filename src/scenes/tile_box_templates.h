#pragma once
// The 34 tile boxes of the menu decoration, "MjBox/Mjbox_w1" … "MjBox/Mjbox_bb": an ivory box
// with its face picture toward the menu's viewer.

void RegisterTileBoxTemplates();
