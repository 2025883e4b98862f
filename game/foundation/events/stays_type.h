#pragma once
// What a shop-story character is doing; its walking and talking steps check it.
enum class StaysType : int { EMPTY = 0, STAY = 1, SIT = 2, WALK = 3, TALK = 4, JOY = 5, PLAY = 6, THANK = 7 };
