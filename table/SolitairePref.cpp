/*
 * Defines the one preference object shared by all its users.
 */
#include "table/SolitairePref.h"

const GameStringPreference SolitairePref::Data{"SGP"};
