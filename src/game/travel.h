// Moving the character between cells and levels: teleports and the exits
// at the map's edges, with the new level's occupancy and tune.
#pragma once

// Move the character to (x, y) of `level`, loading it when it is another
// level; into a blocked or wall cell kills unless skipSolidCheck. A level
// the world lacks is named in a box over the play screen and the character
// stays where it stands. Returns 1 when it arrived on the wanted level.
bool TeleportTo(int level, int x, int y, bool skipSolidCheck);

enum class EdgeExit {
    None,      // no exit that way (or not standing on an exit cell)
    Closed,    // the edge is closed: the caller shows its message
    Missing,   // the destination level could not be loaded
    Taken,     // the character is on the new level
};
// The character pushes against edge d from its cell. Takes the exit when
// the rules allow it: wraps the coordinate, loads the destination, sets
// GameState level, rebuilds occupancy and starts the tune.
EdgeExit ExitThroughEdge(int edge);
