/*
 * Registers Probe in one source file, since several tests include its header.
 */
#include "probe.hpp"

using probe::Probe;
DH_REGISTER_COMPONENT(Probe);
