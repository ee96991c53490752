#pragma once
// Builds scene objects from template JSON ("kind": "Enemy", "DamagePopup", ...). Registered
// once; Scene::Instantiate picks the factory by kind.
void RegisterTemplateFactories();
