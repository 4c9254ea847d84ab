#pragma once
// What an element of an editor map is, one table a kind: its attributes with the value MTA gives
// one that is left out and what holds it in a SAMP line, the order in which the editor writes
// them, and the SAMP calls that make such an element with the attribute each argument carries.
// The editor map writer, the SAMP writer, the script reader and the comment syntax read these
// tables; every mask they test is derived from them here, when compiling.
//
// A new kind is its ElementKind, its attributes in Attribute and kAttributes when they are new,
// and its ElementSchema in kSchemas. Beyond the table, its calls need their PawnFunction in the
// Pawn reader, and the SAMP writer (editor_map_to_samp.cpp) a Write function that names which of
// them it writes, in which block of the script.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "pawn_reader.h"

namespace zerft {

enum class ElementKind : std::uint8_t {
  kObject,
  kRemoveWorldObject,
  kVehicle,
  kPickup,
  kPed,
  kSpawnpoint,
};
inline constexpr std::size_t kElementKindCount = 6;

// Every attribute that a conversion reads or writes.
enum class Attribute : std::uint8_t {
  kId,
  kModel,
  kPosX,
  kPosY,
  kPosZ,
  kRotX,
  kRotY,
  kRotZ,
  kInterior,
  kDimension,
  kScale,
  kAlpha,
  kDoubleSided,
  kCollisions,
  kBreakable,
  kFrozen,
  kRadius,
  kLodModel,
  kColor,
  kPaintjob,
  kUpgrades,
  kPlate,
  kSirens,
  kType,
  kAmount,
  kRespawn,
  kSkin,
  kRot,
  kCount
};
inline constexpr std::size_t kAttributeCount = static_cast<std::size_t>(Attribute::kCount);

// The bit of `attribute` in a set of attributes.
constexpr std::uint32_t AttributeBit(Attribute attribute) {
  return std::uint32_t{1} << static_cast<int>(attribute);
}
static_assert(kAttributeCount <= 32, "a set of attributes is a 32-bit mask");

// What a value of an attribute is: how the SAMP writer spells it for Pawn, and what a kept value
// in a comment must be for the comment to read in its syntax.
enum class ValueKind : std::uint8_t {
  kText,      // any text
  kNumber,    // a number in the float range: a Pawn Float
  kInteger,   // a whole number within 32 bits: a Pawn integer
  kIntegers,  // integers between commas and blanks, possibly none
};

struct AttributeInfo {
  std::string_view name;  // as the editor spells it
  ValueKind value;
};

// By Attribute.
inline constexpr AttributeInfo kAttributes[] = {
    {"id", ValueKind::kText},          {"model", ValueKind::kInteger},
    {"posX", ValueKind::kNumber},      {"posY", ValueKind::kNumber},
    {"posZ", ValueKind::kNumber},      {"rotX", ValueKind::kNumber},
    {"rotY", ValueKind::kNumber},      {"rotZ", ValueKind::kNumber},
    {"interior", ValueKind::kInteger}, {"dimension", ValueKind::kInteger},
    {"scale", ValueKind::kNumber},     {"alpha", ValueKind::kInteger},
    {"doublesided", ValueKind::kText}, {"collisions", ValueKind::kText},
    {"breakable", ValueKind::kText},   {"frozen", ValueKind::kText},
    {"radius", ValueKind::kNumber},    {"lodModel", ValueKind::kInteger},
    {"color", ValueKind::kIntegers},   {"paintjob", ValueKind::kInteger},
    {"upgrades", ValueKind::kText},    {"plate", ValueKind::kText},
    {"sirens", ValueKind::kText},      {"type", ValueKind::kText},
    {"amount", ValueKind::kInteger},   {"respawn", ValueKind::kInteger},
    {"skin", ValueKind::kInteger},     {"rot", ValueKind::kNumber},
};
static_assert(std::size(kAttributes) == kAttributeCount);

// The attribute's name as the editor spells it ("posX", "doublesided", "lodModel").
constexpr std::string_view AttributeName(Attribute attribute) {
  return kAttributes[static_cast<std::size_t>(attribute)].name;
}
constexpr ValueKind ValueKindOf(Attribute attribute) {
  return kAttributes[static_cast<std::size_t>(attribute)].value;
}
// Whether the SAMP writer spells the attribute's value as a Pawn number.
constexpr bool IsNumber(Attribute attribute) {
  return ValueKindOf(attribute) == ValueKind::kNumber ||
         ValueKindOf(attribute) == ValueKind::kInteger;
}

// What holds an attribute of an element in its SAMP line.
enum class Carrier : std::uint8_t {
  kId,    // the comment's id
  kCall,  // an argument of every call of the kind: a script must give it as a number
  // An argument that a call may leave out, or that only some calls have (the streamer's worldid
  // and interiorid, a pickup's virtual world); the line of a call without it keeps it in the
  // comment, spelled as the argument would be.
  kOptionalArgument,
  kColours,  // the two colours of the call, when they are palette indices; else the comment
  kLodCall,  // the model of a second call after the first, marked "lod" in its comment
  // A pickup's type and model: the call's model is the type's (PickupModel), which a script must
  // give as a number; the comment keeps a type or model that the model does not give back
  // (PickupTypeOfModel).
  kPickupModel,
  // The angle of older maps' spawn points: the call's angle when the element has no rotZ, kept in
  // the comment too, so that it comes back in its place.
  kOlderAngle,
  kComment,  // the comment, when it differs from the fallback
};

// An attribute of an element kind.
struct Field {
  Attribute attribute;
  Carrier carrier;
  // The value MTA gives the attribute when an element leaves it out; null for one that an
  // element must have, without which a conversion to SAMP leaves the element out. A number's is
  // digits with an optional fraction, as Pawn takes it.
  const char* fallback;
};
inline constexpr const char* kRequired = nullptr;

// Whether the editor writes an attribute when it is not set, with its fallback ("" for a
// required one).
enum class Written : std::uint8_t { kAlways, kWhenSet };

struct LineAttribute {
  Attribute attribute;
  Written written;
};

// What an argument of a call gives the element.
enum class ArgumentUse : std::uint8_t {
  kValue,       // the attribute's value, a number literal
  kArrayOfOne,  // an array whose one number is the attribute's value (worlds, interiors)
  kColour,      // a palette index: the first, then the second, of the colour list
  kPlayer,      // the player a building is removed for: every player, in a map
  kExtra,       // no counterpart: counted as not kept unless it has its usual value
};

struct Parameter {
  std::string_view name;
  ArgumentUse use = ArgumentUse::kExtra;
  Attribute attribute = Attribute::kId;  // of kValue, kArrayOfOne and kColour
  // kExtra: the spellings that leave the parameter as it usually is, "|" between them.
  std::string_view usual = {};
  std::string_view alias = {};  // another name a named argument may give
};

// A SAMP function that makes an element, and its parameters in order.
struct SampCall {
  PawnFunction function;
  std::span<const Parameter> parameters;
};

struct ElementSchema {
  std::string_view name;  // the element's tag, case-sensitive
  // In the order a conversion to SAMP checks them (the numbers), and a comment keeps them (after
  // the interior and the dimension, which it keeps first).
  std::span<const Field> fields;
  std::span<const LineAttribute> line;  // in the order the editor writes them
  std::span<const SampCall> calls;
};

namespace schema {

constexpr Parameter Value(std::string_view name, Attribute attribute, std::string_view alias = {}) {
  return {name, ArgumentUse::kValue, attribute, {}, alias};
}
constexpr Parameter Extra(std::string_view name, std::string_view usual = {}) {
  return {name, ArgumentUse::kExtra, Attribute::kId, usual};
}

inline constexpr Parameter kModel = Value("modelid", Attribute::kModel);
inline constexpr Parameter kX = Value("x", Attribute::kPosX);
inline constexpr Parameter kY = Value("y", Attribute::kPosY);
inline constexpr Parameter kZ = Value("z", Attribute::kPosZ);
inline constexpr Parameter kStreamDistance = Extra("streamdistance", "STREAMER_OBJECT_SD");
inline constexpr Parameter kDrawDistance = Extra("drawdistance", "STREAMER_OBJECT_DD");
inline constexpr Parameter kPriority = Extra("priority", "0");

inline constexpr Field kObjectFields[] = {
    {Attribute::kId, Carrier::kId, ""},
    {Attribute::kModel, Carrier::kCall, kRequired},
    {Attribute::kPosX, Carrier::kCall, kRequired},
    {Attribute::kPosY, Carrier::kCall, kRequired},
    {Attribute::kPosZ, Carrier::kCall, kRequired},
    {Attribute::kRotX, Carrier::kCall, "0"},
    {Attribute::kRotY, Carrier::kCall, "0"},
    {Attribute::kRotZ, Carrier::kCall, "0"},
    {Attribute::kInterior, Carrier::kOptionalArgument, "0"},
    {Attribute::kDimension, Carrier::kOptionalArgument, "0"},
    {Attribute::kScale, Carrier::kComment, "1"},
    {Attribute::kAlpha, Carrier::kComment, "255"},
    {Attribute::kDoubleSided, Carrier::kComment, "false"},
    {Attribute::kCollisions, Carrier::kComment, "true"},
    {Attribute::kBreakable, Carrier::kComment, "true"},
    {Attribute::kFrozen, Carrier::kComment, "false"},
};
inline constexpr LineAttribute kObjectLine[] = {
    {Attribute::kId, Written::kAlways},       {Attribute::kBreakable, Written::kAlways},
    {Attribute::kInterior, Written::kAlways}, {Attribute::kCollisions, Written::kAlways},
    {Attribute::kAlpha, Written::kAlways},    {Attribute::kDoubleSided, Written::kAlways},
    {Attribute::kFrozen, Written::kWhenSet},  {Attribute::kModel, Written::kAlways},
    {Attribute::kScale, Written::kAlways},    {Attribute::kDimension, Written::kAlways},
    {Attribute::kPosX, Written::kAlways},     {Attribute::kPosY, Written::kAlways},
    {Attribute::kPosZ, Written::kAlways},     {Attribute::kRotX, Written::kAlways},
    {Attribute::kRotY, Written::kAlways},     {Attribute::kRotZ, Written::kAlways},
};
// The parameters of an object call: the model, position and rotation, then `rest`. A row of an
// object array, {model, x, y, z, rx, ry, rz}, holds these first seven.
template <std::size_t N>
constexpr std::array<Parameter, 7 + N> ObjectCall(const Parameter (&rest)[N]) {
  std::array<Parameter, 7 + N> parameters = {kModel,
                                             kX,
                                             kY,
                                             kZ,
                                             Value("rx", Attribute::kRotX),
                                             Value("ry", Attribute::kRotY),
                                             Value("rz", Attribute::kRotZ)};
  for (std::size_t k = 0; k < N; ++k) parameters[7 + k] = rest[k];
  return parameters;
}
inline constexpr Parameter kCreateObjectRest[] = {Extra("drawdistance", "0")};
inline constexpr Parameter kCreateDynamicObjectRest[] = {Value("worldid", Attribute::kDimension),
                                                         Value("interiorid", Attribute::kInterior),
                                                         Extra("playerid", "-1"),
                                                         kStreamDistance,
                                                         kDrawDistance,
                                                         Extra("areaid", "-1"),
                                                         kPriority};
inline constexpr Parameter kCreateDynamicObjectExRest[] = {
    kStreamDistance,
    kDrawDistance,
    {"worlds", ArgumentUse::kArrayOfOne, Attribute::kDimension},
    {"interiors", ArgumentUse::kArrayOfOne, Attribute::kInterior},
    Extra("players", "{-1}"),
    Extra("areas", "{-1}|{STREAMER_TAG_AREA:-1}|{STREAMER_TAG_AREA-1}"),
    kPriority,
    Extra("maxworlds", "sizeofworlds"),
    Extra("maxinteriors", "sizeofinteriors"),
    Extra("maxplayers", "sizeofplayers"),
    Extra("maxareas", "sizeofareas")};
inline constexpr auto kCreateObject = ObjectCall(kCreateObjectRest);
inline constexpr auto kCreateDynamicObject = ObjectCall(kCreateDynamicObjectRest);
inline constexpr auto kCreateDynamicObjectEx = ObjectCall(kCreateDynamicObjectExRest);
inline constexpr SampCall kObjectCalls[] = {
    {PawnFunction::kCreateObject, kCreateObject},
    {PawnFunction::kCreateDynamicObject, kCreateDynamicObject},
    {PawnFunction::kCreateDynamicObjectEx, kCreateDynamicObjectEx},
};

inline constexpr Field kRemoveWorldObjectFields[] = {
    {Attribute::kId, Carrier::kId, ""},
    {Attribute::kModel, Carrier::kCall, kRequired},
    {Attribute::kPosX, Carrier::kCall, kRequired},
    {Attribute::kPosY, Carrier::kCall, kRequired},
    {Attribute::kPosZ, Carrier::kCall, kRequired},
    {Attribute::kRadius, Carrier::kCall, kRequired},
    {Attribute::kLodModel, Carrier::kLodCall, "0"},
    {Attribute::kInterior, Carrier::kComment, "0"},
    {Attribute::kRotX, Carrier::kComment, "0"},
    {Attribute::kRotY, Carrier::kComment, "0"},
    {Attribute::kRotZ, Carrier::kComment, "0"},
};
inline constexpr LineAttribute kRemoveWorldObjectLine[] = {
    {Attribute::kId, Written::kAlways},       {Attribute::kRadius, Written::kAlways},
    {Attribute::kInterior, Written::kAlways}, {Attribute::kModel, Written::kAlways},
    {Attribute::kLodModel, Written::kAlways}, {Attribute::kPosX, Written::kAlways},
    {Attribute::kPosY, Written::kAlways},     {Attribute::kPosZ, Written::kAlways},
    {Attribute::kRotX, Written::kAlways},     {Attribute::kRotY, Written::kAlways},
    {Attribute::kRotZ, Written::kAlways},
};
inline constexpr Parameter kRemoveBuildingForPlayer[] = {
    {"playerid", ArgumentUse::kPlayer}, kModel, kX, kY, kZ, Value("radius", Attribute::kRadius)};
inline constexpr SampCall kRemoveWorldObjectCalls[] = {
    {PawnFunction::kRemoveBuildingForPlayer, kRemoveBuildingForPlayer},
};

inline constexpr Field kVehicleFields[] = {
    {Attribute::kId, Carrier::kId, ""},
    {Attribute::kModel, Carrier::kCall, kRequired},
    {Attribute::kPosX, Carrier::kCall, kRequired},
    {Attribute::kPosY, Carrier::kCall, kRequired},
    {Attribute::kPosZ, Carrier::kCall, kRequired},
    {Attribute::kRotX, Carrier::kComment, "0"},
    {Attribute::kRotY, Carrier::kComment, "0"},
    {Attribute::kRotZ, Carrier::kCall, "0"},
    {Attribute::kInterior, Carrier::kComment, "0"},
    {Attribute::kDimension, Carrier::kComment, "0"},
    {Attribute::kColor, Carrier::kColours, ""},
    {Attribute::kPaintjob, Carrier::kComment, "3"},
    {Attribute::kAlpha, Carrier::kComment, "255"},
    {Attribute::kPlate, Carrier::kComment, ""},
    {Attribute::kFrozen, Carrier::kComment, "false"},
    {Attribute::kSirens, Carrier::kComment, "false"},
    {Attribute::kUpgrades, Carrier::kComment, ""},
};
inline constexpr LineAttribute kVehicleLine[] = {
    {Attribute::kId, Written::kAlways},        {Attribute::kPaintjob, Written::kWhenSet},
    {Attribute::kInterior, Written::kAlways},  {Attribute::kAlpha, Written::kWhenSet},
    {Attribute::kDimension, Written::kAlways}, {Attribute::kModel, Written::kAlways},
    {Attribute::kPlate, Written::kWhenSet},    {Attribute::kFrozen, Written::kWhenSet},
    {Attribute::kSirens, Written::kWhenSet},   {Attribute::kUpgrades, Written::kWhenSet},
    {Attribute::kColor, Written::kWhenSet},    {Attribute::kPosX, Written::kAlways},
    {Attribute::kPosY, Written::kAlways},      {Attribute::kPosZ, Written::kAlways},
    {Attribute::kRotX, Written::kAlways},      {Attribute::kRotY, Written::kAlways},
    {Attribute::kRotZ, Written::kAlways},
};
inline constexpr Parameter kColour1 = {
    "color1", ArgumentUse::kColour, Attribute::kColor, {}, "colour1"};
inline constexpr Parameter kColour2 = {
    "color2", ArgumentUse::kColour, Attribute::kColor, {}, "colour2"};
inline constexpr Parameter kAngle = Value("angle", Attribute::kRotZ);
inline constexpr Parameter kAddSiren = Extra("addsiren", "0|false");
inline constexpr Parameter kCreateVehicle[] = {
    kModel, kX, kY, kZ, kAngle, kColour1, kColour2, Extra("respawn_delay", "-1"), kAddSiren};
inline constexpr Parameter kAddStaticVehicle[] = {kModel, kX, kY, kZ, kAngle, kColour1, kColour2};
inline constexpr Parameter kAddStaticVehicleEx[] = {
    kModel, kX, kY, kZ, kAngle, kColour1, kColour2, Extra("respawn_delay"), kAddSiren};
inline constexpr SampCall kVehicleCalls[] = {
    {PawnFunction::kCreateVehicle, kCreateVehicle},
    {PawnFunction::kAddStaticVehicle, kAddStaticVehicle},
    {PawnFunction::kAddStaticVehicleEx, kAddStaticVehicleEx},
};

// A pickup's model is required of the call alone, and of a map's pickup only when its type is
// "custom": the SAMP writer checks it there.
inline constexpr Field kPickupFields[] = {
    {Attribute::kId, Carrier::kId, ""},
    {Attribute::kType, Carrier::kPickupModel, "health"},
    {Attribute::kModel, Carrier::kPickupModel, kRequired},
    {Attribute::kPosX, Carrier::kCall, kRequired},
    {Attribute::kPosY, Carrier::kCall, kRequired},
    {Attribute::kPosZ, Carrier::kCall, kRequired},
    {Attribute::kInterior, Carrier::kOptionalArgument, "0"},
    {Attribute::kDimension, Carrier::kOptionalArgument, "0"},
    {Attribute::kAmount, Carrier::kComment, "100"},
    {Attribute::kRespawn, Carrier::kComment, "10000"},
    {Attribute::kRotX, Carrier::kComment, "0"},
    {Attribute::kRotY, Carrier::kComment, "0"},
    {Attribute::kRotZ, Carrier::kComment, "0"},
};
inline constexpr LineAttribute kPickupLine[] = {
    {Attribute::kId, Written::kAlways},       {Attribute::kType, Written::kAlways},
    {Attribute::kAmount, Written::kAlways},   {Attribute::kRespawn, Written::kAlways},
    {Attribute::kInterior, Written::kAlways}, {Attribute::kDimension, Written::kAlways},
    {Attribute::kModel, Written::kWhenSet},   {Attribute::kPosX, Written::kAlways},
    {Attribute::kPosY, Written::kAlways},     {Attribute::kPosZ, Written::kAlways},
    {Attribute::kRotX, Written::kAlways},     {Attribute::kRotY, Written::kAlways},
    {Attribute::kRotZ, Written::kAlways},
};
// The type the writer gives: the one that respawns after it is picked up.
inline constexpr Parameter kPickupType = Extra("type", "2");
inline constexpr Parameter kCreatePickup[] = {
    Value("model", Attribute::kModel, "modelid"),           kPickupType, kX, kY, kZ,
    Value("virtualworld", Attribute::kDimension, "worldid")};
inline constexpr Parameter kCreateDynamicPickup[] = {Value("modelid", Attribute::kModel, "model"),
                                                     kPickupType,
                                                     kX,
                                                     kY,
                                                     kZ,
                                                     Value("worldid", Attribute::kDimension),
                                                     Value("interiorid", Attribute::kInterior),
                                                     Extra("playerid", "-1"),
                                                     Extra("streamdistance", "STREAMER_PICKUP_SD"),
                                                     Extra("areaid", "-1"),
                                                     kPriority};
inline constexpr SampCall kPickupCalls[] = {
    {PawnFunction::kCreatePickup, kCreatePickup},
    {PawnFunction::kAddStaticPickup, kCreatePickup},
    {PawnFunction::kCreateDynamicPickup, kCreateDynamicPickup},
};

inline constexpr Field kPedFields[] = {
    {Attribute::kId, Carrier::kId, ""},
    {Attribute::kModel, Carrier::kCall, kRequired},
    {Attribute::kPosX, Carrier::kCall, kRequired},
    {Attribute::kPosY, Carrier::kCall, kRequired},
    {Attribute::kPosZ, Carrier::kCall, kRequired},
    {Attribute::kRotZ, Carrier::kCall, "0"},
    {Attribute::kInterior, Carrier::kOptionalArgument, "0"},
    {Attribute::kDimension, Carrier::kOptionalArgument, "0"},
    {Attribute::kRotX, Carrier::kComment, "0"},
    {Attribute::kRotY, Carrier::kComment, "0"},
    {Attribute::kAlpha, Carrier::kComment, "255"},
    {Attribute::kFrozen, Carrier::kComment, "false"},
};
inline constexpr LineAttribute kPedLine[] = {
    {Attribute::kId, Written::kAlways},       {Attribute::kModel, Written::kAlways},
    {Attribute::kInterior, Written::kAlways}, {Attribute::kDimension, Written::kAlways},
    {Attribute::kAlpha, Written::kWhenSet},   {Attribute::kFrozen, Written::kWhenSet},
    {Attribute::kPosX, Written::kAlways},     {Attribute::kPosY, Written::kAlways},
    {Attribute::kPosZ, Written::kAlways},     {Attribute::kRotX, Written::kAlways},
    {Attribute::kRotY, Written::kAlways},     {Attribute::kRotZ, Written::kAlways},
};
inline constexpr Parameter kCreateActor[] = {Value("modelid", Attribute::kModel, "skin"), kX, kY,
                                             kZ, Value("rotation", Attribute::kRotZ, "angle")};
inline constexpr Parameter kCreateDynamicActor[] = {Value("modelid", Attribute::kModel, "skin"),
                                                    kX,
                                                    kY,
                                                    kZ,
                                                    Value("r", Attribute::kRotZ, "rotation"),
                                                    Extra("invulnerable", "true|1"),
                                                    Extra("health", "100.0"),
                                                    Value("worldid", Attribute::kDimension),
                                                    Value("interiorid", Attribute::kInterior),
                                                    Extra("playerid", "-1"),
                                                    Extra("streamdistance", "STREAMER_ACTOR_SD"),
                                                    Extra("areaid", "-1"),
                                                    kPriority};
inline constexpr SampCall kPedCalls[] = {
    {PawnFunction::kCreateActor, kCreateActor},
    {PawnFunction::kCreateDynamicActor, kCreateDynamicActor},
};

// A spawn point with a skin, as deathmatch and editor maps have them; one with a vehicle and no
// skin is a race's, which has no counterpart (the SAMP writer tells them apart).
inline constexpr Field kSpawnpointFields[] = {
    {Attribute::kId, Carrier::kId, ""},
    {Attribute::kSkin, Carrier::kCall, "0"},
    {Attribute::kPosX, Carrier::kCall, kRequired},
    {Attribute::kPosY, Carrier::kCall, kRequired},
    {Attribute::kPosZ, Carrier::kCall, kRequired},
    {Attribute::kRotZ, Carrier::kCall, "0"},
    {Attribute::kRot, Carrier::kOlderAngle, "0"},
    {Attribute::kInterior, Carrier::kComment, "0"},
    {Attribute::kDimension, Carrier::kComment, "0"},
    {Attribute::kRotX, Carrier::kComment, "0"},
    {Attribute::kRotY, Carrier::kComment, "0"},
};
inline constexpr LineAttribute kSpawnpointLine[] = {
    {Attribute::kId, Written::kAlways},       {Attribute::kSkin, Written::kAlways},
    {Attribute::kInterior, Written::kAlways}, {Attribute::kDimension, Written::kAlways},
    {Attribute::kPosX, Written::kAlways},     {Attribute::kPosY, Written::kAlways},
    {Attribute::kPosZ, Written::kAlways},     {Attribute::kRotX, Written::kWhenSet},
    {Attribute::kRotY, Written::kWhenSet},    {Attribute::kRotZ, Written::kWhenSet},
    {Attribute::kRot, Written::kWhenSet},
};
inline constexpr Parameter kWeapon1 = Extra("weapon1", "0|WEAPON_FIST|-1");
inline constexpr Parameter kWeapon2 = Extra("weapon2", "0|WEAPON_FIST|-1");
inline constexpr Parameter kWeapon3 = Extra("weapon3", "0|WEAPON_FIST|-1");
inline constexpr Parameter kAmmo1 = {"weapon1_ammo", ArgumentUse::kExtra, Attribute::kId, "0|-1",
                                     "ammo1"};
inline constexpr Parameter kAmmo2 = {"weapon2_ammo", ArgumentUse::kExtra, Attribute::kId, "0|-1",
                                     "ammo2"};
inline constexpr Parameter kAmmo3 = {"weapon3_ammo", ArgumentUse::kExtra, Attribute::kId, "0|-1",
                                     "ammo3"};
inline constexpr Parameter kSkin = Value("modelid", Attribute::kSkin, "skin");
inline constexpr Parameter kSpawnX = Value("spawn_x", Attribute::kPosX, "x");
inline constexpr Parameter kSpawnY = Value("spawn_y", Attribute::kPosY, "y");
inline constexpr Parameter kSpawnZ = Value("spawn_z", Attribute::kPosZ, "z");
inline constexpr Parameter kZAngle = Value("z_angle", Attribute::kRotZ, "angle");
inline constexpr Parameter kAddPlayerClass[] = {kSkin,   kSpawnX,  kSpawnY, kSpawnZ,
                                                kZAngle, kWeapon1, kAmmo1,  kWeapon2,
                                                kAmmo2,  kWeapon3, kAmmo3};
inline constexpr Parameter kAddPlayerClassEx[] = {
    {"teamid", ArgumentUse::kExtra, Attribute::kId, "NO_TEAM|255", "team"},
    kSkin,
    kSpawnX,
    kSpawnY,
    kSpawnZ,
    kZAngle,
    kWeapon1,
    kAmmo1,
    kWeapon2,
    kAmmo2,
    kWeapon3,
    kAmmo3};
inline constexpr SampCall kSpawnpointCalls[] = {
    {PawnFunction::kAddPlayerClass, kAddPlayerClass},
    {PawnFunction::kAddPlayerClassEx, kAddPlayerClassEx},
};

}  // namespace schema

// By ElementKind.
inline constexpr ElementSchema kSchemas[] = {
    {"object", schema::kObjectFields, schema::kObjectLine, schema::kObjectCalls},
    {"removeWorldObject", schema::kRemoveWorldObjectFields, schema::kRemoveWorldObjectLine,
     schema::kRemoveWorldObjectCalls},
    {"vehicle", schema::kVehicleFields, schema::kVehicleLine, schema::kVehicleCalls},
    {"pickup", schema::kPickupFields, schema::kPickupLine, schema::kPickupCalls},
    {"ped", schema::kPedFields, schema::kPedLine, schema::kPedCalls},
    {"spawnpoint", schema::kSpawnpointFields, schema::kSpawnpointLine, schema::kSpawnpointCalls},
};
static_assert(std::size(kSchemas) == kElementKindCount);

constexpr const ElementSchema& SchemaOf(ElementKind kind) {
  return kSchemas[static_cast<std::size_t>(kind)];
}

// The element's tag ("object", "removeWorldObject", "vehicle", "pickup", "ped", "spawnpoint").
constexpr std::string_view ElementName(ElementKind kind) { return SchemaOf(kind).name; }

// The kind of an element's tag, case-sensitive; nothing for a tag of no kind here.
constexpr std::optional<ElementKind> ElementKindOf(std::string_view name) {
  for (std::size_t k = 0; k < kElementKindCount; ++k) {
    if (kSchemas[k].name == name) return static_cast<ElementKind>(k);
  }
  return std::nullopt;
}

// The kind's field of `attribute`, or null when the kind has none.
constexpr const Field* FieldOf(ElementKind kind, Attribute attribute) {
  for (const Field& field : SchemaOf(kind).fields) {
    if (field.attribute == attribute) return &field;
  }
  return nullptr;
}

// The carrier of the kind's field for `attribute`, if the kind has that field. Constant
// expressions use this rather than FieldOf: with GCC's UndefinedBehaviorSanitizer a field's
// address compared with nullptr is no constant expression.
constexpr std::optional<Carrier> CarrierOf(ElementKind kind, Attribute attribute) {
  for (const Field& field : SchemaOf(kind).fields) {
    if (field.attribute == attribute) return field.carrier;
  }
  return std::nullopt;
}

// The kind's attributes whose carrier is `carrier`.
constexpr std::uint32_t AttributesCarriedBy(ElementKind kind, Carrier carrier) {
  std::uint32_t set = 0;
  for (const Field& field : SchemaOf(kind).fields) {
    if (field.carrier == carrier) set |= AttributeBit(field.attribute);
  }
  return set;
}

// Whether a comment may keep the attribute's value: it is not the id, and not held by every
// call.
constexpr bool InComment(Carrier carrier) {
  return carrier == Carrier::kOptionalArgument || carrier == Carrier::kColours ||
         carrier == Carrier::kPickupModel || carrier == Carrier::kOlderAngle ||
         carrier == Carrier::kComment;
}

// The attributes a comment may keep for an element of the kind, in the order it keeps them:
// the interior and the dimension first, then the others in the order of the fields.
struct CommentAttributes {
  std::array<Attribute, kAttributeCount> attributes{};
  std::size_t count = 0;
  constexpr std::span<const Attribute> Span() const& { return {attributes.data(), count}; }
  std::span<const Attribute> Span() const&& = delete;  // would outlive its attributes
};
constexpr CommentAttributes CommentAttributesOf(ElementKind kind) {
  CommentAttributes order;
  for (Attribute first : {Attribute::kInterior, Attribute::kDimension}) {
    const std::optional<Carrier> carrier = CarrierOf(kind, first);
    if (carrier && InComment(*carrier)) order.attributes[order.count++] = first;
  }
  for (const Field& field : SchemaOf(kind).fields) {
    if (!InComment(field.carrier) || field.attribute == Attribute::kInterior ||
        field.attribute == Attribute::kDimension) {
      continue;
    }
    order.attributes[order.count++] = field.attribute;
  }
  return order;
}

// The call of `function`, and the kind of element it makes.
struct CallSchema {
  ElementKind kind = ElementKind::kObject;
  std::span<const Parameter> parameters;
};
constexpr CallSchema CallOf(PawnFunction function) {
  for (std::size_t k = 0; k < kElementKindCount; ++k) {
    for (const SampCall& call : kSchemas[k].calls) {
      if (call.function == function) return {static_cast<ElementKind>(k), call.parameters};
    }
  }
  return {};
}

// Whether a script must give the parameter's argument as a number literal: it gives the value of
// an attribute every call of the kind holds (a pickup's model among them).
constexpr bool IsNeeded(ElementKind kind, const Parameter& parameter) {
  if (parameter.use != ArgumentUse::kValue) return false;
  const std::optional<Carrier> carrier = CarrierOf(kind, parameter.attribute);
  return carrier == Carrier::kCall || carrier == Carrier::kPickupModel;
}

// The places of `function`'s parameters, bit k for place k, that give the value of an attribute
// whose values are whole numbers (the model, a world, an interior).
constexpr std::uint64_t IntegerPlaces(PawnFunction function) {
  std::uint64_t places = 0;
  const std::span<const Parameter> parameters = CallOf(function).parameters;
  for (std::size_t k = 0; k < parameters.size(); ++k) {
    if (parameters[k].use == ArgumentUse::kValue &&
        ValueKindOf(parameters[k].attribute) == ValueKind::kInteger) {
      places |= std::uint64_t{1} << k;
    }
  }
  return places;
}

// The places of the arguments of `function` that a script must give as number literals
// (IsNeeded), from the first to the last; others may stand between them (a pickup's type).
struct NeededPlaces {
  std::size_t first = 0;
  std::size_t end = 0;
  std::uint64_t bits = 0;      // bit k for place k
  std::uint64_t integers = 0;  // those of them that must be integer literals
  bool inARow = true;          // no other place stands between the first and the last
};
constexpr NeededPlaces NeededPlacesOf(PawnFunction function) {
  NeededPlaces places;
  const CallSchema call = CallOf(function);
  for (std::size_t k = 0; k < call.parameters.size(); ++k) {
    if (!IsNeeded(call.kind, call.parameters[k])) continue;
    if (places.bits == 0) places.first = k;
    places.end = k + 1;
    places.bits |= std::uint64_t{1} << k;
  }
  places.integers = places.bits & IntegerPlaces(function);
  places.inARow = places.bits == ((std::uint64_t{1} << places.end) - 1) >> places.first
                                                                               << places.first;
  return places;
}

// The place of the parameter of `function` that gives `attribute` as its value; the parameter
// count when none does.
constexpr std::size_t PlaceOf(PawnFunction function, Attribute attribute) {
  const std::span<const Parameter> parameters = CallOf(function).parameters;
  std::size_t k = 0;
  while (k < parameters.size() &&
         (parameters[k].use != ArgumentUse::kValue || parameters[k].attribute != attribute)) {
    ++k;
  }
  return k;
}

// How many parameters of `function`, from its first, give a value or the player: those that a
// line this tool writes fills.
constexpr std::size_t LeadingValues(PawnFunction function) {
  const std::span<const Parameter> parameters = CallOf(function).parameters;
  std::size_t k = 0;
  while (k < parameters.size() &&
         (parameters[k].use == ArgumentUse::kValue || parameters[k].use == ArgumentUse::kPlayer)) {
    ++k;
  }
  return k;
}

// The attributes that the first `count` parameters of `function` give as their values.
constexpr std::uint32_t AttributesGivenBy(PawnFunction function, std::size_t count) {
  std::uint32_t set = 0;
  const std::span<const Parameter> parameters = CallOf(function).parameters;
  for (std::size_t k = 0; k < count && k < parameters.size(); ++k) {
    if (parameters[k].use == ArgumentUse::kValue) set |= AttributeBit(parameters[k].attribute);
  }
  return set;
}

// The spelling that a line this tool writes gives a parameter without a counterpart: the first of
// its usual ones.
constexpr std::string_view FirstUsual(const Parameter& parameter) {
  return parameter.usual.substr(0, parameter.usual.find('|'));
}

// The model of a weapon as a pickup shows it, by the weapon's id (the game's weapon table).
struct WeaponModel {
  std::string_view weapon;  // the id, as a pickup's type gives it
  int model;
};
inline constexpr WeaponModel kWeaponModels[] = {
    {"1", 331},  {"2", 333},  {"3", 334},  {"4", 335},  {"5", 336},  {"6", 337},  {"7", 338},
    {"8", 339},  {"9", 341},  {"10", 321}, {"11", 322}, {"12", 323}, {"13", 324}, {"14", 325},
    {"15", 326}, {"16", 342}, {"17", 343}, {"18", 344}, {"22", 346}, {"23", 347}, {"24", 348},
    {"25", 349}, {"26", 350}, {"27", 351}, {"28", 352}, {"29", 353}, {"30", 355}, {"31", 356},
    {"32", 372}, {"33", 357}, {"34", 358}, {"35", 359}, {"36", 360}, {"37", 361}, {"38", 362},
    {"39", 363}, {"40", 364}, {"41", 365}, {"42", 366}, {"43", 367}, {"44", 368}, {"45", 369},
    {"46", 371},
};
inline constexpr int kHealthPickupModel = 1240;
inline constexpr int kArmourPickupModel = 1242;
inline constexpr std::string_view kCustomPickup = "custom";
// A type that MTA picks at random, which no SAMP pickup has.
inline constexpr std::string_view kRandomPickup = "random";

// The model of a pickup of type `type` that is not "custom": health 1240, armour 1242, a weapon
// (its id as digits, `weapon`) its model; nothing for any other type.
constexpr std::optional<int> PickupModel(std::string_view type, std::optional<long> weapon) {
  if (type == "health") return kHealthPickupModel;
  if (type == "armor") return kArmourPickupModel;
  if (!weapon) return std::nullopt;
  for (const WeaponModel& each : kWeaponModels) {
    long id = 0;
    for (char digit : each.weapon) id = id * 10 + (digit - '0');
    if (id == *weapon) return each.model;
  }
  return std::nullopt;
}

// The type that a pickup of `model` reads back as: "health", "armor", a weapon's id, or "custom"
// (the model then kept as the pickup's model).
constexpr std::string_view PickupTypeOfModel(long model) {
  if (model == kHealthPickupModel) return "health";
  if (model == kArmourPickupModel) return "armor";
  for (const WeaponModel& each : kWeaponModels) {
    if (each.model == model) return each.weapon;
  }
  return kCustomPickup;
}

namespace schema {

// The tables agree with themselves: each kind names each attribute once in its fields, and its
// line writes those attributes; a number's fallback is digits with an optional fraction; the
// carrier of each field says which calls of the kind give it.
constexpr bool Agrees(ElementKind kind) {
  const ElementSchema& element = SchemaOf(kind);
  std::uint32_t fields = 0;
  for (const Field& field : element.fields) {
    if ((fields & AttributeBit(field.attribute)) != 0) return false;
    fields |= AttributeBit(field.attribute);
    if (IsNumber(field.attribute) && field.fallback != kRequired) {
      const std::string_view fallback = field.fallback;
      const std::size_t point = fallback.find('.');
      for (std::size_t k = 0; k < fallback.size(); ++k) {
        if (k != point && (fallback[k] < '0' || fallback[k] > '9')) return false;
      }
      if (fallback.empty() || point == 0 || point + 1 == fallback.size()) return false;
    }
    std::size_t giving = 0;
    bool colours = false;
    for (const SampCall& call : element.calls) {
      bool gives = false;
      for (const Parameter& parameter : call.parameters) {
        if (parameter.use == ArgumentUse::kColour && parameter.attribute == field.attribute) {
          colours = true;
        } else if (parameter.use != ArgumentUse::kPlayer && parameter.use != ArgumentUse::kExtra &&
                   parameter.attribute == field.attribute) {
          gives = true;
        }
      }
      giving += gives ? 1 : 0;
    }
    const bool every = giving == element.calls.size();
    switch (field.carrier) {
      case Carrier::kCall:
        if (!every) return false;
        break;
      case Carrier::kOptionalArgument:
        if (giving == 0) return false;
        break;
      case Carrier::kColours:
        if (!colours || giving != 0) return false;
        break;
      case Carrier::kPickupModel:
        // The model is every call's; the type none's.
        if (colours ||
            giving != (field.attribute == Attribute::kModel ? element.calls.size() : 0)) {
          return false;
        }
        break;
      case Carrier::kId:
      case Carrier::kLodCall:
      case Carrier::kOlderAngle:
      case Carrier::kComment:
        if (colours || giving != 0) return false;
        break;
    }
  }
  std::uint32_t written = 0;
  for (const LineAttribute& attribute : element.line) {
    if ((written & AttributeBit(attribute.attribute)) != 0) return false;
    written |= AttributeBit(attribute.attribute);
  }
  if (written != fields) return false;
  for (const SampCall& call : element.calls) {
    if (CallOf(call.function).kind != kind || call.parameters.size() > 32) return false;
  }
  return true;
}
static_assert([] {
  for (std::size_t k = 0; k < kElementKindCount; ++k) {
    if (!Agrees(static_cast<ElementKind>(k))) return false;
  }
  return true;
}());

}  // namespace schema

}  // namespace zerft
