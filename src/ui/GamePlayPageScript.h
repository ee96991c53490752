/*
 * Fixes the shared page component to the in-run page types.
 */
#pragma once
#include "ui/PageScript.h"
#include "ui/PageTypes.h"

class GamePlayPageScript final : public PageScript<GamePlayPageTypes> {};
