#pragma once
// "ScrollList": the endless scroll list with ten icons of its own, dragged, wheeled or paged.

/// Registers the icons "icon001" to "icon010".
void RegisterScrollListPictures();
void BuildScrollListScene();
