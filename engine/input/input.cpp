#include "engine/input/input.h"

CXi::CXi() = default;

void CXi::Update() {}

void CXi::PollPads() {}
