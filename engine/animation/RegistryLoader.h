#pragma once

// Connects the scene layer to the plug-in registries: the process set-up to
// the four registries' loading, the slide backgrounds to the item
// registry's resources, the package to the effect registry, and clip-art
// items and text boxes to the motion blocks over the motion registry. The
// controls and the tests call installRegistryLoader before the first set-up. Running out of memory while a module loads fails
// that load with every registry emptied and deleted.

void installRegistryLoader();
