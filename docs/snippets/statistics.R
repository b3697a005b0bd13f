stats <- read.csv("month.csv", colClasses = c(code = "character", flagged = "logical"), check.names = FALSE)
