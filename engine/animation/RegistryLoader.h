#pragma once

// Connects the process set-up to the four plug-in registries. The controls
// and the tests call installRegistryLoader before the first set-up.

void installRegistryLoader();
