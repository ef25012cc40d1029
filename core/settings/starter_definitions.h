#pragma once
// What the settings window offers a new book: rows named as most families
// would name them, so that a parent can start with one click.

#include "core/book/definitions.h"

// The income row おこづかい, the items おかし, 本, 文具, おもちゃ and ふめい金 (where
// the wallet check puts a difference right); the chores page
// on, its special row ボーナス and the chores おつかい, そうじ, おさらあらい,
// せんたくもの; tax 10 %, a base allowance of 500 yen; no notes; the designed
// title and page names.
Definitions StarterDefinitions();
