#pragma once
// The main window's texts as designed, shown until the definition file
// replaces them (and again when a new definition file no longer does).

inline constexpr char kDesignedCaption[] = "Form_main";
inline constexpr char kDesignedTitle[] = "ぽけっと帳　";
