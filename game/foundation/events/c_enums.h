#pragma once
// The game's shared enumerations, kept together under one holder as the
// scenes name them (C_Enums::Goods, C_Enums::LevelsNums, ...).
#include "engine/core/component.h"

class C_Enums : public engine::Behaviour {
 public:
  enum class IdleType : int { Ring = 0, Rotate = 1, Size = 2, Tremble = 3, Popup = 4 };
  enum class ButtonType : int { eEmpty = 0, ePlay, eVexo, eRate, eMoney, eMenu, eBack, eSound };
  enum class Local : int { ENG = 0, ISP, ITAL, GER, POL, PORT, RUS, FRA, GRES, CHI, CHE, DAU, none };
  enum class CharVoises : int { iCan = 0, HowMauch, ThanksTovka, AmnePolagaetsaConfeta };
  enum class Goods : int {
    orange = 0,
    apple,
    ball,
    banana,
    car,
    crown,
    cucumber,
    dinosaur,
    drum,
    horse,
    kettle,
    lemon,
    pineapple,
    plane,
    ship,
    spagetti,
    teddybear,
    tomato,
    rocket
  };
  // The five slots of the day plan.
  enum class LevelsNums : int { Start_day = 0, Game1, Lunch, Game2, End_day };
  enum class Pers : int { Puma = 0, Cat, Dog, Raccoon, Lumox };
  enum class Voises : int {
    OrvelSay = 0,
    NimsaSay1_0,
    TovkaSay1_0,
    NimsaSay1_1,
    TovkaWeareHave,
    NimsaNoButhave,
    NimsaYep,
    TovkaPay,
    TovkaCoins,
    TovkaThanks0,
    TovkaThanks1,
    tovkaNext,
    KakuyAcciyYstroit,
    AgaYaPridumala,
    PerviyPokypatel,
    PerviyVtoroiPokypatel,
    PerviyVtoroyTretiyPokypatel,
    VamLedenecNePolozen,
    DaVamPolozenPodarok,
    OrvelChotiPokypateliZahodili,
    OrvelOtlichnayaIdeyaLumox,
    ViNash,
    AmneVsegdaPolozenaKonfeta,
    TovkaThinks,
    TovkaLaughts,
    NimsaNepravilno,
    NimsaPoprobyiEsheRaz,
    TovkaMonety,
    TovkaMoneti,
    NimsaRasstavVeshiPoMestam,
    Nakormi,
    Zmi
  };
  static constexpr int kGoodsCount = 19;
  static constexpr int kVoisesCount = 32;
};

// The porter game's box colours; a colour's sprite is named after it in lower case.
enum class BoxColour : int { BLACK = 7, BLUE = 8, GREEN = 9, RED = 10, WHITE = 11, YELLOW = 12 };

// What a shop-story character is doing.
enum class StaysType : int { EMPTY = 0, STAY = 1, SIT = 2, WALK = 3, TALK = 4, JOY = 5, PLAY = 6, THANK = 7 };
