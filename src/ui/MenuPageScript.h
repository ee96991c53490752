/*
 * Binds the shared page component to MenuPageTypes, for the pages MenuPagesManager switches.
 */
#pragma once
#include "ui/PageScript.h"
#include "ui/PageTypes.h"

class MenuPageScript final : public PageScript<MenuPageTypes> {};
