#pragma once
// Loads the player's library set (FFmpeg and SDL2) once per process for the player's tests;
// raises pl::Exception with the loader's text when that fails. Any thread may call it.

namespace media::playertest {

void LoadPlayerLibraries();

}  // namespace media::playertest
