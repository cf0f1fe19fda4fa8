/*
 * Turns one written list of member or enumerator names into the constants that JSON reading and
 * writing work from. A list macro counts its arguments, picks the expansion chain of that length,
 * and the chain applies a small per-name macro to each argument, with commas between the results.
 * In a record this yields aliases and name arrays, which the traits in JsonContext.h detect by
 * their fixed names; for an enumeration it yields a function returning a table, found by
 * argument-dependent lookup. JSON_RECORD and JSON_COPIES only declare functions, so each needs its
 * matching JSON_DEFINE or JSON_DEFINE_COPIES in exactly one source file.
 */
#pragma once

#include <tuple>

// Macros that name each serialised member of a record, and each named value of an enumeration, once.
//   JSON_FIELDS(Type, A, B, C) inside a record: its member list, a flat constant list of member pointers and
//   names (member name = JSON name); the reader and writer are templates instantiated where they are used.
//   JSON_FIELDS_DERIVED(Type, Base, D, E): the base's members, then these.
//   JSON_RECORD(Type, A, B, C) and JSON_RECORD_DERIVED(Type, Base, D, E): the same list, with the record's
//   Read and Write declared beside it; JSON_DEFINE(Type) in the record's source file defines them there
//   once, so a file that uses the record, or nests it in another, calls them instead of instantiating them.
//   JSON_COPIES(Type) inside a large record and JSON_DEFINE_COPIES(Type) in its source file: its making,
//   copying, moving and destruction defined there once, so a file that copies, lists or destroys the record
//   calls them instead of compiling those of every record nested in it.
//   JSON_COMPUTED(Type, F, G) inside a record: read-only members, const operations without arguments whose
//   results are written after the fields under their names and never read back.
//   JSON_ENUM(Enum, X, Y) beside an enumeration at namespace scope, JSON_ENUM_IN_CLASS(Enum, X, Y) inside the
//   class that declares it: the names by which the enumeration is read from text and written as keys.
// clang-format off
#define ZIB_JSON_EXPAND(x) x
// Yields its 161st argument and drops the rest. The 160 named placeholders before N fix that
// position, so whatever is put in front of a descending run of numbers shifts the run to the right
// and decides which number lands on N.
#define ZIB_JSON_NTH(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38, _39, _40, _41, _42, _43, _44, _45, _46, _47, _48, _49, _50, _51, _52, _53, _54, _55, _56, _57, _58, _59, _60, _61, _62, _63, _64, _65, _66, _67, _68, _69, _70, _71, _72, _73, _74, _75, _76, _77, _78, _79, _80, _81, _82, _83, _84, _85, _86, _87, _88, _89, _90, _91, _92, _93, _94, _95, _96, _97, _98, _99, _100, _101, _102, _103, _104, _105, _106, _107, _108, _109, _110, _111, _112, _113, _114, _115, _116, _117, _118, _119, _120, _121, _122, _123, _124, _125, _126, _127, _128, _129, _130, _131, _132, _133, _134, _135, _136, _137, _138, _139, _140, _141, _142, _143, _144, _145, _146, _147, _148, _149, _150, _151, _152, _153, _154, _155, _156, _157, _158, _159, _160, N, ...) N
// Counts its arguments by placing them before the numbers 160 down to 1. With three names, 157
// numbers fill the remaining placeholders, 160 down to 4, and N is 3; with 160 names N is 160. An
// empty list still counts as 1, because an empty argument holds a place. With 161 names N is the
// last name itself, so no chain macro is found and the use does not compile. The outer expand
// gives a preprocessor that passes __VA_ARGS__ on as one argument another scan to split it.
#define ZIB_JSON_COUNT(...) ZIB_JSON_EXPAND(ZIB_JSON_NTH(__VA_ARGS__, 160, 159, 158, 157, 156, 155, 154, 153, 152, 151, 150, 149, 148, 147, 146, 145, 144, 143, 142, 141, 140, 139, 138, 137, 136, 135, 134, 133, 132, 131, 130, 129, 128, 127, 126, 125, 124, 123, 122, 121, 120, 119, 118, 117, 116, 115, 114, 113, 112, 111, 110, 109, 108, 107, 106, 105, 104, 103, 102, 101, 100, 99, 98, 97, 96, 95, 94, 93, 92, 91, 90, 89, 88, 87, 86, 85, 84, 83, 82, 81, 80, 79, 78, 77, 76, 75, 74, 73, 72, 71, 70, 69, 68, 67, 66, 65, 64, 63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1))
// Pastes its operands exactly as they are spelled, since arguments next to ## are not
// macro-expanded. Call it through ZIB_JSON_CAT when an operand is itself a macro call.
#define ZIB_JSON_CAT_(a, b) a##b
// The extra level lets the arguments expand before they are pasted. Without it, ZIB_JSON_EACH_
// would be joined to the word ZIB_JSON_COUNT instead of to the number the count yields.
#define ZIB_JSON_CAT(a, b) ZIB_JSON_CAT_(a, b)
// End of each chain: the last name gets no comma after it, so the result fits a template argument
// list as well as a braced initialiser.
#define ZIB_JSON_EACH_1(F, T, m) F(T, m)
// Every longer step handles the first name, writes a comma and hands the rest to the step one
// shorter. The steps are separate numbered macros because the preprocessor does not expand a macro
// again inside its own expansion, so a single self-calling macro would stop after one name.
#define ZIB_JSON_EACH_2(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_1(F, T, __VA_ARGS__))
// For the names A, B, C this gives F(T, A), then step 2 gives F(T, B) and step 1 gives F(T, C):
// the written order is kept. F is the bare name of a function-like macro, which stays unexpanded
// while it is passed down and expands once it stands before its parenthesis.
#define ZIB_JSON_EACH_3(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_2(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_4(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_3(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_5(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_4(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_6(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_5(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_7(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_6(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_8(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_7(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_9(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_8(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_10(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_9(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_11(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_10(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_12(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_11(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_13(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_12(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_14(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_13(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_15(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_14(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_16(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_15(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_17(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_16(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_18(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_17(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_19(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_18(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_20(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_19(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_21(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_20(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_22(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_21(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_23(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_22(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_24(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_23(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_25(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_24(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_26(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_25(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_27(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_26(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_28(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_27(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_29(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_28(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_30(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_29(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_31(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_30(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_32(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_31(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_33(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_32(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_34(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_33(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_35(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_34(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_36(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_35(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_37(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_36(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_38(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_37(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_39(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_38(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_40(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_39(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_41(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_40(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_42(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_41(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_43(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_42(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_44(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_43(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_45(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_44(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_46(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_45(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_47(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_46(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_48(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_47(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_49(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_48(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_50(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_49(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_51(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_50(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_52(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_51(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_53(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_52(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_54(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_53(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_55(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_54(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_56(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_55(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_57(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_56(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_58(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_57(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_59(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_58(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_60(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_59(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_61(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_60(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_62(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_61(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_63(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_62(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_64(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_63(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_65(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_64(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_66(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_65(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_67(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_66(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_68(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_67(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_69(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_68(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_70(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_69(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_71(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_70(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_72(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_71(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_73(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_72(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_74(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_73(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_75(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_74(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_76(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_75(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_77(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_76(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_78(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_77(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_79(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_78(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_80(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_79(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_81(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_80(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_82(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_81(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_83(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_82(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_84(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_83(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_85(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_84(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_86(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_85(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_87(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_86(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_88(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_87(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_89(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_88(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_90(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_89(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_91(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_90(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_92(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_91(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_93(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_92(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_94(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_93(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_95(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_94(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_96(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_95(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_97(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_96(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_98(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_97(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_99(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_98(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_100(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_99(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_101(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_100(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_102(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_101(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_103(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_102(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_104(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_103(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_105(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_104(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_106(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_105(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_107(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_106(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_108(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_107(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_109(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_108(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_110(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_109(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_111(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_110(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_112(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_111(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_113(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_112(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_114(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_113(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_115(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_114(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_116(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_115(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_117(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_116(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_118(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_117(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_119(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_118(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_120(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_119(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_121(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_120(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_122(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_121(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_123(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_122(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_124(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_123(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_125(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_124(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_126(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_125(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_127(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_126(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_128(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_127(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_129(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_128(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_130(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_129(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_131(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_130(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_132(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_131(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_133(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_132(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_134(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_133(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_135(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_134(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_136(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_135(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_137(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_136(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_138(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_137(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_139(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_138(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_140(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_139(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_141(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_140(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_142(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_141(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_143(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_142(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_144(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_143(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_145(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_144(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_146(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_145(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_147(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_146(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_148(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_147(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_149(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_148(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_150(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_149(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_151(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_150(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_152(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_151(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_153(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_152(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_154(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_153(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_155(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_154(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_156(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_155(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_157(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_156(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_158(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_157(F, T, __VA_ARGS__))
#define ZIB_JSON_EACH_159(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_158(F, T, __VA_ARGS__))
// Longest chain, and so the most names one list may hold. Raising the limit takes three changes
// together: more placeholders in ZIB_JSON_NTH, a higher start of the number run in ZIB_JSON_COUNT,
// and the further steps here. If they disagree, the count is wrong or names a step that does not
// exist.
#define ZIB_JSON_EACH_160(F, T, m, ...) F(T, m), ZIB_JSON_EXPAND(ZIB_JSON_EACH_159(F, T, __VA_ARGS__))
// Entry point of the chains: three names make the count 3, the paste gives ZIB_JSON_EACH_3, and
// that is applied to F, T and the names. T is a single macro argument, so a type whose spelling
// has a comma outside parentheses, such as a template with two arguments, has to be given through
// an alias.
#define ZIB_JSON_EACH(F, T, ...) ZIB_JSON_EXPAND(ZIB_JSON_CAT(ZIB_JSON_EACH_, ZIB_JSON_COUNT(__VA_ARGS__))(F, T, __VA_ARGS__))
// Gives a pointer to a data member, or to a member function when used for JSON_COMPUTED. The
// language has no such pointer for a reference member or a bit-field, so neither can be listed.
// The type is still incomplete where the list stands, so a member must be declared above the macro
// that names it.
#define ZIB_JSON_POINTER(T, m) &T::m
// The JSON name is the spelling of the member, so renaming a member changes the JSON. The name has
// passed through other macros before it reaches the # here; if it is also defined as a macro, its
// replacement is what becomes text.
#define ZIB_JSON_NAME(T, m) #m
// Pairs the enumerator's number with its spelling: for an enumerator Y equal to 5, the entry is
// {5, "Y"}. Qualifying with E:: works for scoped and unscoped enumerations alike, and long long is
// the type in which EnumName and EnumValue handle the numbers of any enumeration. Two names of
// equal value give two entries.
#define ZIB_JSON_ENUM_ENTRY(E, m) ::Platform::JsonEnumEntry{static_cast<long long>(E::m), #m}

// Both lists come from the same arguments, so the pointer and the name of a member have the same
// index. Place it in a public part of the record: HasMemberList looks up JsonMembers from outside,
// and an inaccessible alias counts as absent there, without an error. JsonBase is void to mark a
// record with no base list. The expansion ends in its own semicolon.
#define JSON_FIELDS(T, ...) \
    using JsonBase = void; \
    using JsonMembers = ::Platform::JsonMemberList<ZIB_JSON_EACH(ZIB_JSON_POINTER, T, __VA_ARGS__)>; \
    static constexpr const char* JsonNames[] = {ZIB_JSON_EACH(ZIB_JSON_NAME, T, __VA_ARGS__)};
// Lists only the members added by T; those of the base are reached through JsonBase, which must
// name the base because the aliases declared here hide the inherited ones. For the added members D
// and E, JsonNames is {"D", "E"}. At least one name is needed. A derived record with no list of
// its own would still show its base's JsonMembers through inheritance, and its added members would
// be missing from them.
#define JSON_FIELDS_DERIVED(T, Base, ...) \
    using JsonBase = Base; \
    using JsonMembers = ::Platform::JsonMemberList<ZIB_JSON_EACH(ZIB_JSON_POINTER, T, __VA_ARGS__)>; \
    static constexpr const char* JsonNames[] = {ZIB_JSON_EACH(ZIB_JSON_NAME, T, __VA_ARGS__)};
// Kept under aliases of its own, apart from JsonMembers, so the computed names never become part
// of the field list. A listed operation should have no overloads, as its bare name has to select
// one function. A derived record inherits JsonComputed unless it declares its own list, which then
// hides the base's; names wanted from both must be repeated.
#define JSON_COMPUTED(T, ...) \
    using JsonComputed = ::Platform::JsonMemberList<ZIB_JSON_EACH(ZIB_JSON_POINTER, T, __VA_ARGS__)>; \
    static constexpr const char* JsonComputedNames[] = {ZIB_JSON_EACH(ZIB_JSON_NAME, T, __VA_ARGS__)};
// The alias names T itself because a derived class inherits it: IsOutOfLine compares it with the
// type asked about, so a derived record without this macro is not taken for one with its own Read
// and Write. The friend declarations place both functions in the namespace around the record,
// where argument-dependent lookup finds them, and let them reach private members.
#define ZIB_JSON_OUT_OF_LINE(T) \
    using JsonOutOfLine = T; \
    friend void Read(const ::Platform::JsonValue& json, T& out, ::Platform::JsonDetail::Context& context); \
    friend ::Platform::JsonValue Write(const T& value, ::Platform::JsonDetail::Context& context);
// Expands to the plain field list followed by the declarations, so the traits see a JSON_RECORD as
// having fields too. A record declared this way but never given its JSON_DEFINE compiles, and
// fails at link time once something calls its Read or Write.
#define JSON_RECORD(T, ...) JSON_FIELDS(T, __VA_ARGS__) ZIB_JSON_OUT_OF_LINE(T)
// Declares JsonOutOfLine again for the derived type, hiding the base's alias, so that IsOutOfLine
// holds for T as well. The base may use JSON_FIELDS or JSON_RECORD; each record needs a
// JSON_DEFINE only for its own out-of-line declaration.
#define JSON_RECORD_DERIVED(T, Base, ...) JSON_FIELDS_DERIVED(T, Base, __VA_ARGS__) ZIB_JSON_OUT_OF_LINE(T)
// Use it in the same namespace as the record: elsewhere it would define different functions and
// leave the declared friends undefined. The functions are neither templates nor inline, so a use
// in a header included by several sources would define them more than once. ReadRecord and
// WriteRecord must be visible here, since this is where they are instantiated for T.
#define JSON_DEFINE(T) \
    void Read(const ::Platform::JsonValue& json, T& out, ::Platform::JsonDetail::Context& context) { \
        ::Platform::JsonDetail::ReadRecord(json, out, context); \
    } \
    ::Platform::JsonValue Write(const T& value, ::Platform::JsonDetail::Context& context) { \
        return ::Platform::JsonDetail::WriteRecord(value, context); \
    }
// All six are declared together because declaring some of them suppresses others: a declared
// destructor or copy, for instance, stops the implicit moves. The moves are noexcept so that a
// growing std::vector moves its records instead of copying them. Having declared constructors, the
// record is no longer an aggregate and cannot be initialised by listing its member values in
// braces.
#define JSON_COPIES(T) \
    T(); \
    T(const T& other); \
    T(T&& other) noexcept; \
    T& operator=(const T& other); \
    T& operator=(T&& other) noexcept; \
    ~T();
// Each operation works member by member, as the implicit one would, and needs the complete types
// of the members at this point. The noexcept must match the declarations; an exception from a
// member's move therefore ends the program. A record with a member that cannot be copied or
// assigned, such as a std::unique_ptr or a reference, does not compile here. T also serves as the
// constructor's name, so it must be a plain class name without qualification.
#define JSON_DEFINE_COPIES(T) \
    T::T() = default; \
    T::T(const T&) = default; \
    T::T(T&&) noexcept = default; \
    T& T::operator=(const T&) = default; \
    T& T::operator=(T&&) noexcept = default; \
    T::~T() = default;
// The table is a local static: it is built on the first call, with the language's guarantee of a
// single initialisation across threads, and stays in place afterwards. That is why EnumTable can
// hand out its address.
#define ZIB_JSON_ENUM_BODY(E, ...) \
    static const ::Platform::JsonEnumTable table{ZIB_JSON_EACH(ZIB_JSON_ENUM_ENTRY, E, __VA_ARGS__)}; \
    return table;
// The unnamed pointer parameter is never read; its type alone selects the overload, and callers
// pass a null E*. Place it in the namespace of the enumeration, where argument-dependent lookup
// searches. If it is not found there, HasEnumNames is false and EnumTable returns null instead of
// failing to compile. Being inline, it may stand in a header and all sources share one table.
#define JSON_ENUM(E, ...) \
    [[maybe_unused]] inline const ::Platform::JsonEnumTable& JsonEnumNames(E*) { ZIB_JSON_ENUM_BODY(E, __VA_ARGS__) }
// A friend rather than a static member, because argument-dependent lookup finds friends of the
// class that encloses the enumeration but not its member functions. The function is visible
// through that lookup alone, so the macro has to stand in the very class that declares E. A
// function defined inside a class is implicitly inline, so no keyword is needed.
#define JSON_ENUM_IN_CLASS(E, ...) \
    friend const ::Platform::JsonEnumTable& JsonEnumNames(E*) { ZIB_JSON_ENUM_BODY(E, __VA_ARGS__) }
// clang-format on
