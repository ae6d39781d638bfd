#pragma once

#include <SDL.h>

// How a desktop knows the game's window: its class and its icon. The class is the
// desktop entry's name (com.tovani.BurgerStand), so that the task bar and the window
// switcher show the entry's name and icon for the window.

// Names the class of the windows to come; before the video starts. A class the player
// set (SDL_VIDEO_X11_WMCLASS, SDL_VIDEO_WAYLAND_WMCLASS) stays.
void NameWindowClass();

// Gives the window the game's icon, the burger of the desktop icons at 64 x 64 pixels,
// for the title bar (on X11, the _NET_WM_ICON property).
void SetWindowIcon(SDL_Window* window);
