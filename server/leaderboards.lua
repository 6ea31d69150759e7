-- The game's five leaderboards: highest first, each player's best kept, ranks on. Loaded by the
-- server at start (--runtime.path pointing at this folder); creating a board that exists changes
-- nothing.
local nk = require("nakama")

local boards = {
  "solitaire_most_win",
  "solitaire_most_play",
  "solitaire_best_score_classic",
  "solitaire_best_score_day",
  "solitaire_best_score_stage",
}

local authoritative = false -- the game reports its own scores
local sort = "desc"
local operator = "best"
local reset = "" -- never reset
local metadata = {}

for _, id in ipairs(boards) do
  nk.leaderboard_create(id, authoritative, sort, operator, reset, metadata)
end
