// Filled by the subsystem's own sources.
