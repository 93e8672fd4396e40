-- Booster gifts are no longer held for projects: past held shares count as project
-- spending, and money still held joins the reserves.
UPDATE budgets SET projects = projects + restricted;
UPDATE programs
   SET reserves = reserves + COALESCE((SELECT SUM(rf.amount)
                                         FROM restricted_funds rf
                                        WHERE rf.program_id = programs.id), 0);
DROP TABLE restricted_funds;
ALTER TABLE budgets DROP COLUMN restricted;
