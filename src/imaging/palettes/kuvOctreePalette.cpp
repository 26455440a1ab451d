/*
 * Makes a palette by sending every pixel down a tree that splits on one bit of each channel per
 * level, then folding thinly populated branches into leaves. Each node sums the pixels that pass
 * through it, so a folded branch already knows its mean colour. Adding must be over before the
 * reduction, which ranks the branches, folds from the end of the ranking and reads the leaves.
 */
#include "imaging/palettes/kuvOctreePalette.h"

namespace {

struct SOctreeNode {
    uint64_t Red = 0, Green = 0, Blue = 0, Count = 0;
    bool IsLeaf = true;
    std::array<uint32_t, 8> Children{}; ///< places in the tree's node list; 0 for none
};

class COctree {
public:
    void Add(TRGBQuad color)
    {
        uint32_t index = 0;
        for (int level = 7;; --level) {
            SOctreeNode& node = FNodes[index];
            ++node.Count;
            node.Red += color.Red;
            node.Green += color.Green;
            node.Blue += color.Blue;
            if (level < 0)
                return;
            node.IsLeaf = false;
            // Red gives 4, green 2 and blue 1: at level 7 a pixel with red 255, green 0 and blue
            // 128 goes to child 5.
            uint32_t& child = node.Children[(color.Red >> level & 1) << 2 | (color.Green >> level & 1) << 1 |
                                            (color.Blue >> level & 1)];
            if (child != 0) {
                index = child;
            } else {
                // Growing the list may move the nodes, so the place is stored first and the node
                // looked up again on the next turn.
                index = child = FNodes.size();
                FNodes.emplace_back();
            }
        }
    }

    /// Folds the least populous branches until no more than `wanted` leaves are left, or only the root's children.
    TColorTable Reduce(size_t wanted)
    {
        RankBranches(0);
        size_t leaves = Leaves(0).size();
        for (; FRanking.size() > 1 && leaves > wanted; FRanking.pop_back()) {
            // A branch with 5 leaves below it becomes one leaf, which lowers the total by 4.
            leaves -= Leaves(FRanking.back()).size() - 1;
            FNodes[FRanking.back()].IsLeaf = true;
        }
        return Leaves(0);
    }

private:
    static constexpr size_t MostBranches = 1600;

    /// A branch that finds no place in the ranking becomes a leaf. One never stands before its parent.
    void RankBranches(uint32_t index)
    {
        SOctreeNode& node = FNodes[index];
        if (node.IsLeaf)
            return;
        if (FRanking.size() == MostBranches) {
            SOctreeNode& last = FNodes[FRanking.back()];
            if (last.Count >= node.Count) {
                node.IsLeaf = true;
                return;
            }
            last.IsLeaf = true;
            FRanking.pop_back();
        }
        const auto isAtLeastAsLarge = [&](uint32_t other) { return FNodes[other].Count >= node.Count; };
        // Equal counts stay in front, so a branch with an only child still stands before it and
        // the child folds first.
        FRanking.insert(std::partition_point(FRanking.begin(), FRanking.end(), isAtLeastAsLarge), index);
        for (const uint32_t child : node.Children)
            if (child != 0 && !node.IsLeaf)
                RankBranches(child);
    }

    TColorTable Leaves(uint32_t index) const
    {
        const SOctreeNode& node = FNodes[index];
        TColorTable colors;
        // An empty picture leaves a root without pixels, which gives no colour.
        if (node.IsLeaf && node.Count > 0)
            colors.push_back(
                {uint8_t(node.Blue / node.Count), uint8_t(node.Green / node.Count), uint8_t(node.Red / node.Count)});
        for (const uint32_t child : node.Children)
            if (child != 0 && !node.IsLeaf) {
                const TColorTable below = Leaves(child);
                colors.insert(colors.end(), below.begin(), below.end());
            }
        return colors;
    }

    std::vector<SOctreeNode> FNodes{1};
    std::vector<uint32_t> FRanking; ///< by descending pixel count
};

} // namespace

void kuvFillOctreePalette(std::span<TRGBQuad> palette, const CPixelRows& pixels)
{
    COctree tree;
    pixels.ForEach([&](TRGBQuad color) { tree.Add(color); });
    TColorTable colors = tree.Reduce(palette.size());
    // Cuts off leaves beyond the palette, as when the root has 8 children and 4 entries are
    // wanted, or pads with black.
    colors.resize(palette.size());
    std::copy(colors.begin(), colors.end(), palette.begin());
    if (kuvSortPaletteFunction)
        kuvSortPaletteFunction(palette);
}
