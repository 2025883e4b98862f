/*
 * Gives the registry a text name for the enumerators of the shared enums. Each string is spelled
 * exactly like its enumerator, and the numbers come from the header, so the order of rows here
 * does not set any value. An enumerator added to one of these enums needs its own row here as
 * well.
 */
#include "game/foundation/events/c_enums.h"

#include "engine/core/registry.h"

// Registered without fields or methods, since the class serves only as a scope for the nested
// enums.
VEXO_REGISTER(C_Enums, engine::Behaviour) {}

using E = C_Enums;
VEXO_ENUM(E::IdleType, {{"Ring", E::IdleType::Ring},
                        {"Rotate", E::IdleType::Rotate},
                        {"Size", E::IdleType::Size},
                        {"Tremble", E::IdleType::Tremble},
                        {"Popup", E::IdleType::Popup}});
// Only eEmpty has an explicit value; the rest count up from it, so eSound is 7. Inserting an
// enumerator in the middle of the header's list would renumber those after it.
VEXO_ENUM(E::ButtonType, {{"eEmpty", E::ButtonType::eEmpty},
                          {"ePlay", E::ButtonType::ePlay},
                          {"eVexo", E::ButtonType::eVexo},
                          {"eRate", E::ButtonType::eRate},
                          {"eMoney", E::ButtonType::eMoney},
                          {"eMenu", E::ButtonType::eMenu},
                          {"eBack", E::ButtonType::eBack},
                          {"eSound", E::ButtonType::eSound}});
// none is the last value, 12, and not 0, so a zero-initialised Local means ENG rather than no
// language.
VEXO_ENUM(E::Local, {{"ENG", E::Local::ENG},
                     {"ISP", E::Local::ISP},
                     {"ITAL", E::Local::ITAL},
                     {"GER", E::Local::GER},
                     {"POL", E::Local::POL},
                     {"PORT", E::Local::PORT},
                     {"RUS", E::Local::RUS},
                     {"FRA", E::Local::FRA},
                     {"GRES", E::Local::GRES},
                     {"CHI", E::Local::CHI},
                     {"CHE", E::Local::CHE},
                     {"DAU", E::Local::DAU},
                     {"none", E::Local::none}});
// The unusual spellings are part of the names: string and enumerator have to change together to
// stay alike.
VEXO_ENUM(E::CharVoises, {{"iCan", E::CharVoises::iCan},
                          {"HowMauch", E::CharVoises::HowMauch},
                          {"ThanksTovka", E::CharVoises::ThanksTovka},
                          {"AmnePolagaetsaConfeta", E::CharVoises::AmnePolagaetsaConfeta}});
// Values run from 0 (orange) to 18 (rocket), which makes the 19 of kGoodsCount; a new entry has to
// raise that constant too.
VEXO_ENUM(E::Goods, {{"orange", E::Goods::orange},
                     {"apple", E::Goods::apple},
                     {"ball", E::Goods::ball},
                     {"banana", E::Goods::banana},
                     {"car", E::Goods::car},
                     {"crown", E::Goods::crown},
                     {"cucumber", E::Goods::cucumber},
                     {"dinosaur", E::Goods::dinosaur},
                     {"drum", E::Goods::drum},
                     {"horse", E::Goods::horse},
                     {"kettle", E::Goods::kettle},
                     {"lemon", E::Goods::lemon},
                     {"pineapple", E::Goods::pineapple},
                     {"plane", E::Goods::plane},
                     {"ship", E::Goods::ship},
                     {"spagetti", E::Goods::spagetti},
                     {"teddybear", E::Goods::teddybear},
                     {"tomato", E::Goods::tomato},
                     {"rocket", E::Goods::rocket}});
// Start_day is 0 and End_day is 4, in the order of the day.
VEXO_ENUM(E::LevelsNums, {{"Start_day", E::LevelsNums::Start_day},
                          {"Game1", E::LevelsNums::Game1},
                          {"Lunch", E::LevelsNums::Lunch},
                          {"Game2", E::LevelsNums::Game2},
                          {"End_day", E::LevelsNums::End_day}});
VEXO_ENUM(E::Pers, {{"Puma", E::Pers::Puma},
                    {"Cat", E::Pers::Cat},
                    {"Dog", E::Pers::Dog},
                    {"Raccoon", E::Pers::Raccoon},
                    {"Lumox", E::Pers::Lumox}});
// These values start at 7, not 0, so they cannot index an array directly: BLUE is 8 but the second
// colour. A zero-initialised BoxColour matches none of the rows.
VEXO_ENUM(BoxColour, {{"BLACK", BoxColour::BLACK},
                      {"BLUE", BoxColour::BLUE},
                      {"GREEN", BoxColour::GREEN},
                      {"RED", BoxColour::RED},
                      {"WHITE", BoxColour::WHITE},
                      {"YELLOW", BoxColour::YELLOW}});
// EMPTY is 0, so a zero-initialised StaysType is a listed value, unlike BoxColour.
VEXO_ENUM(StaysType, {{"EMPTY", StaysType::EMPTY},
                      {"STAY", StaysType::STAY},
                      {"SIT", StaysType::SIT},
                      {"WALK", StaysType::WALK},
                      {"TALK", StaysType::TALK},
                      {"JOY", StaysType::JOY},
                      {"PLAY", StaysType::PLAY},
                      {"THANK", StaysType::THANK}});
