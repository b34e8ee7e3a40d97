#pragma once

// Connects the process set-up to the four plug-in registries. The controls
// and the tests call installRegistryLoader before the first set-up. Running
// out of memory while a module loads fails that load with every registry
// emptied and deleted.

void installRegistryLoader();
