// surface_split: the user clicks a polygon, draws a direction or picks a point, chooses a starting
// vertex, and then cuts off pieces of given areas, each cut parallel to the direction or through
// the point, drawn with its end points listed in a panel.
#pragma once

// Asks on the console whether the cuts pass through a point, opens the window, runs the vertex,
// direction and candidate entry and the amount prompts until the amounts add up to more than the
// surface's area; then closes the window.
void RunSurfaceSplit();
