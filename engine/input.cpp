/*
 * Gives CXi a default constructor and polling methods that change no state.
 */
#include "engine/input.h"

CXi::CXi() = default;

void CXi::Update() {}

void CXi::PollPads() {}
