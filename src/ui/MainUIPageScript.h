/*
 * Binds the shared page component to MainUIPageTypes, for the layers MainUIPagesManager switches.
 */
#pragma once
#include "ui/PageScript.h"
#include "ui/PageTypes.h"

class MainUIPageScript final : public PageScript<MainUIPageTypes> {};
