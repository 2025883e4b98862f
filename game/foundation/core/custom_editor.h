#pragma once
// Empty bases that many game components and data assets share; they carry no
// behaviour of their own, only a common type for lookups.
#include "engine/core/component.h"
#include "engine/core/object.h"

class CustomEditorComponent : public engine::Behaviour {};

class CustomEditorAsset : public engine::Object {};
